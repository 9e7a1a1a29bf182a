// keys_test.cpp: the browser's keydowns as the game's key codes, for
// any keyboard layout: characters from event.key, the rest from event.code.
#include <gtest/gtest.h>

#include "hosts/web/keys.h"

namespace {

struct KeyCase {
    const char* key;
    const char* code;
    bool ctrl_or_meta;
    int expected;
};

TEST(WebKeys, CharactersComeFromTheLayoutAndTheRestFromThePhysicalKey) {
    const KeyCase cases[] = {
        {"a", "KeyA", false, 'a'},
        {"A", "KeyA", false, 'A'},
        {"q", "KeyA", false, 'q'},            // an AZERTY layout: the character counts
        {" ", "Space", false, 32},
        {"\xC3\xA9", "Digit2", false, 130},   // é, in the PC's character set
        {"\xC3\xB1", "Semicolon", false, 164},
        {"\xE2\x82\xAC", "KeyE", false, 0},   // € is not in it
        {"8", "Numpad8", false, '8'},         // Num Lock on: the digit
        {"ArrowUp", "Numpad8", false, 256 + 72},   // Num Lock off: the cursor key
        {"ArrowUp", "ArrowUp", false, 256 + 72},
        {"Delete", "Delete", false, 256 + 83},
        {"F1", "F1", false, 256 + 59},
        {"F12", "F12", false, 256 + 134},
        {"Enter", "Enter", false, 13},
        {"Enter", "NumpadEnter", false, 13},
        {"Escape", "Escape", false, 27},
        {"Backspace", "Backspace", false, 8},
        {"Tab", "Tab", false, 9},
        {"r", "KeyR", true, 0},               // Ctrl+R is the browser's
        {"Enter", "Enter", true, 13},
        {"Shift", "ShiftLeft", false, 0},
        {"Dead", "BracketLeft", false, 0},    // the first half of a composed character
        {"", "", false, 0},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(web_key_code(c.key, c.code, c.ctrl_or_meta), c.expected) << c.key << " / " << c.code;
}

}  // namespace
