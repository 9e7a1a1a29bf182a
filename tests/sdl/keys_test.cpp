// keys_test.cpp: the keyboard as the game's getkey sees it, and the keys
// the host keeps for itself.
#include <gtest/gtest.h>

#include "keys.h"

namespace {

TEST(Keys, ControlAndExtendedKeysGiveThePcCodes) {
    const struct {
        SDL_Keycode sym;
        int code;
    } cases[] = {
        {SDLK_RETURN, 13},          {SDLK_KP_ENTER, 13},         {SDLK_ESCAPE, 27},
        {SDLK_BACKSPACE, 8},        {SDLK_TAB, 9},               {SDLK_DELETE, 339},
        {SDLK_INSERT, 256 + 82},    {SDLK_HOME, 256 + 71},       {SDLK_END, 256 + 79},
        {SDLK_PAGEUP, 256 + 73},    {SDLK_PAGEDOWN, 256 + 81},   {SDLK_UP, 256 + 72},
        {SDLK_DOWN, 256 + 80},      {SDLK_LEFT, 256 + 75},       {SDLK_RIGHT, 256 + 77},
        {SDLK_F1, 256 + 59},        {SDLK_F10, 256 + 68},
        // A keypad digit key that made no text is the cursor block's key.
        {SDLK_KP_PERIOD, 339},      {SDLK_KP_8, 256 + 72},       {SDLK_KP_2, 256 + 80},
        {SDLK_KP_0, 256 + 82},      {SDLK_KP_5, 0},
        // Printable keys come as text input, not as key presses.
        {SDLK_a, 0},                {SDLK_SPACE, 0},             {SDLK_1, 0},
        {SDLK_LSHIFT, 0},           {SDLK_KP_PLUS, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(game_key_of(c.sym), c.code) << "key " << c.sym;
    for (const SDL_Keycode sym : {SDLK_KP_0, SDLK_KP_5, SDLK_KP_9, SDLK_KP_PERIOD}) EXPECT_TRUE(is_keypad_digit_key(sym));
    for (const SDL_Keycode sym : {SDLK_KP_PLUS, SDLK_KP_ENTER, SDLK_2, SDLK_DOWN}) EXPECT_FALSE(is_keypad_digit_key(sym));
    for (const char* text : {"0", "7", ".", ","}) EXPECT_TRUE(is_keypad_digit_text(text)) << text;
    for (const char* text : {"", "+", "12", "a"}) EXPECT_FALSE(is_keypad_digit_text(text)) << text;
}

TEST(Keys, FullscreenAndScreenshotKeysAreTheHosts) {
    EXPECT_EQ(host_key_of(SDLK_F11, 0), HostKey::Fullscreen);
    EXPECT_EQ(host_key_of(SDLK_RETURN, KMOD_LALT), HostKey::Fullscreen);
    EXPECT_EQ(host_key_of(SDLK_KP_ENTER, KMOD_RALT), HostKey::Fullscreen);
    EXPECT_EQ(host_key_of(SDLK_PRINTSCREEN, 0), HostKey::Screenshot);
    EXPECT_EQ(host_key_of(SDLK_F12, 0), HostKey::Screenshot);
    EXPECT_EQ(host_key_of(SDLK_RETURN, 0), HostKey::None);
    EXPECT_EQ(host_key_of(SDLK_F10, 0), HostKey::None);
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
