// script_bytes_test.cpp: a bad script's message shows the bytes of its line
// safely: a NUL cannot cut it short and a terminal escape never reaches the
// terminal; both appear as \xHH.
#include <gtest/gtest.h>

#include <string>

#include "support/runner.h"

namespace {

TEST(RunnerScriptBytes, BadBytesAreShownEscaped) {
    struct Case {
        std::string script, message;
    };
    const Case cases[] = {
        {std::string("wait 10\njump\0over 1\n", 20), "script.qbx:2: unknown command 'jump\\x00over'"},
        {"\x1b[31mred\n", "script.qbx:1: unknown command '\\x1B[31mred'"},
        {"key F\xC3\xA9\n", "script.qbx:1: bad key name 'F\\xC3\\xA9'"},
        {std::string("wait 1\0\n", 8), "script.qbx:1: bad number '1\\x00'"},
        {"move 1 2 \x7f\n", "script.qbx:1: unexpected argument '\\x7F'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ScriptResult r = run_script(c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message + "\n");
    }
}

}  // namespace
