// test_name.cpp: the test under way, as runner.cpp names a kept run by it.
#include <gtest/gtest.h>

#include <string>

#include "support/runner.h"

extern "C" const char* qbx_current_test_name() {
    static std::string name;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    return name.c_str();
}
