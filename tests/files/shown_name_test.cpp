// shown_name_test.cpp: a file's name in a message: escapes never reach the
// terminal, and a name of thousands of bytes is cut to its end.
#include <gtest/gtest.h>

#include <string>

#include "files/shown_name.h"

namespace {

TEST(ShownName, ControlCharactersAreWrittenAsHex) {
    struct Case {
        std::string name, shown;
    };
    const Case cases[] = {
        {"game.qbx", "game.qbx"},
        {"g\x1b]0;TITLE\x07.qbx", "g\\x1B]0;TITLE\\x07.qbx"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"del\x7f", "del\\x7F"},
        {"\xc2\x9b" "2J", "\\xC2\\x9B2J"},          // C1 CSI, as UTF-8
        {"caf\xc3\xa9.qbx", "caf\xc3\xa9.qbx"},     // é stays
        {"bad\xff", "bad\\xFF"},                     // no UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(shown_name(c.name), c.shown);
}

TEST(ShownName, ALongNameIsCutAtItsStart) {
    const std::string at_bound(kShownNameMost, 'a');
    EXPECT_EQ(shown_name(at_bound), at_bound);
    const std::string past = "b" + at_bound;
    EXPECT_EQ(shown_name(past), "..." + std::string(kShownNameMost - 3, 'a'));
    const std::string long_dir = "/" + std::string(5000, 'd') + "/end";
    const std::string shown = shown_name(long_dir);
    EXPECT_EQ(shown.size(), kShownNameMost);
    EXPECT_EQ(shown.substr(shown.size() - 4), "/end");
}

}  // namespace
