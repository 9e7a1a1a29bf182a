// keys_test.cpp: the keyboard as the game's getkey sees it, and the keys
// the host keeps for itself.
#include <gtest/gtest.h>

#include "keys.h"

namespace {

TEST(Keys, ControlAndExtendedKeysGiveThePcCodes) {
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        int code;
    } cases[] = {
        {SDLK_RETURN, 0, 13},           {SDLK_KP_ENTER, 0, 13},        {SDLK_ESCAPE, 0, 27},
        {SDLK_BACKSPACE, 0, 8},         {SDLK_TAB, 0, 9},              {SDLK_DELETE, 0, 339},
        {SDLK_INSERT, 0, 256 + 82},     {SDLK_HOME, 0, 256 + 71},      {SDLK_END, 0, 256 + 79},
        {SDLK_PAGEUP, 0, 256 + 73},     {SDLK_PAGEDOWN, 0, 256 + 81},  {SDLK_UP, 0, 256 + 72},
        {SDLK_DOWN, 0, 256 + 80},       {SDLK_LEFT, 0, 256 + 75},      {SDLK_RIGHT, 0, 256 + 77},
        {SDLK_F1, 0, 256 + 59},         {SDLK_F10, 0, 256 + 68},       {SDLK_F12, 0, 256 + 134},
        // The keypad is the cursor block without Num Lock, and digits (text input) with it.
        {SDLK_KP_PERIOD, 0, 339},       {SDLK_KP_8, 0, 256 + 72},      {SDLK_KP_8, KMOD_NUM, 0},
        // Printable keys come as text input, not as key presses.
        {SDLK_a, 0, 0},                 {SDLK_SPACE, 0, 0},            {SDLK_1, KMOD_SHIFT, 0},
        {SDLK_LSHIFT, KMOD_SHIFT, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game_key_of(c.sym, c.mod), c.code) << "key " << c.sym << " mod " << c.mod;
}

TEST(Keys, FullscreenAndScreenshotKeysAreTheHosts) {
    EXPECT_EQ(host_key_of(SDLK_F11, 0), HostKey::Fullscreen);
    EXPECT_EQ(host_key_of(SDLK_RETURN, KMOD_LALT), HostKey::Fullscreen);
    EXPECT_EQ(host_key_of(SDLK_KP_ENTER, KMOD_RALT), HostKey::Fullscreen);
    EXPECT_EQ(host_key_of(SDLK_PRINTSCREEN, 0), HostKey::Screenshot);
    EXPECT_EQ(host_key_of(SDLK_RETURN, 0), HostKey::None);
    EXPECT_EQ(host_key_of(SDLK_F12, 0), HostKey::None);
}

TEST(Keys, TextBecomesCodePage437AndDropsWhatItLacks) {
    EXPECT_EQ(game_keys_of_text("a"), std::vector<int>{'a'});
    EXPECT_EQ(game_keys_of_text(" "), std::vector<int>{' '});
    EXPECT_EQ(game_keys_of_text("\xC3\xA9"), std::vector<int>{130});        // é
    EXPECT_EQ(game_keys_of_text("\xC3\x9F\xC3\xB1"), (std::vector<int>{225, 164}));  // ß ñ
    EXPECT_EQ(game_keys_of_text("\xE2\x82\xAC"), std::vector<int>{});       // €: the PC set has none
    // Symbols the PC shows for control codes never arrive as those codes: ♪ would be Enter.
    EXPECT_EQ(game_keys_of_text("\xE2\x99\xAA"), std::vector<int>{});
    EXPECT_EQ(game_keys_of_text("\xFF" "b"), std::vector<int>{'b'});          // a broken sequence is skipped
}

}  // namespace
