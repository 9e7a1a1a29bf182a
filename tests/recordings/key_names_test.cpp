// key_names_test.cpp: the script language's key names (recordings/key_names)
// against the PC's own codes, written out as numbers: the one table that the
// runner reads and the recorder writes, so a name swapped in it would still
// read back as itself everywhere else.
#include <gtest/gtest.h>

#include "recordings/key_names.h"

TEST(KeyNames, EachNameIsItsKeysGetkeyCode) {
    struct Case {
        const char* name;
        int code;  // getkey: the character, or 256 + the PC's scan code
    };
    const Case cases[] = {
        {"Enter", 13},        {"Esc", 27},        {"Backspace", 8},   {"Tab", 9},          {"Delete", 256 + 83},
        {"Insert", 256 + 82}, {"Home", 256 + 71}, {"End", 256 + 79},  {"PgUp", 256 + 73},  {"PgDn", 256 + 81},
        {"Up", 256 + 72},     {"Down", 256 + 80}, {"Left", 256 + 75}, {"Right", 256 + 77}, {"F1", 256 + 59},
        {"F2", 256 + 60},     {"F3", 256 + 61},   {"F4", 256 + 62},   {"F5", 256 + 63},    {"F6", 256 + 64},
        {"F7", 256 + 65},     {"F8", 256 + 66},   {"F9", 256 + 67},   {"F10", 256 + 68},   {"F11", 256 + 133},
        {"F12", 256 + 134},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_code_of_name(c.name), c.code) << c.name;
        const char* name = key_name_of_code(c.code);
        ASSERT_NE(name, nullptr) << c.name;
        EXPECT_STREQ(name, c.name);
    }
    EXPECT_EQ(key_names().size(), std::size(cases)) << "a name the table has and this list not";
    EXPECT_EQ(key_code_of_name("pgdn"), 256 + 81) << "names are read in any case";
    EXPECT_EQ(key_code_of_name("F13"), 0);
    EXPECT_EQ(key_name_of_code('a'), nullptr);
}
