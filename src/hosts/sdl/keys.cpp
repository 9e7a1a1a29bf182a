// keys.cpp: SDL's keys to the PC's key codes.
#include "keys.h"

#include "ground/cp437.h"
#include "platform/key_codes.h"

namespace {

struct KeyCode {
    SDL_Keycode sym;
    int code;
};

// The PC keyboard's extended keys that the game can be given.
const KeyCode kExtendedKeys[] = {
    {SDLK_INSERT, kKeyInsert}, {SDLK_DELETE, kKeyDelete},   {SDLK_HOME, kKeyHome}, {SDLK_END, kKeyEnd},
    {SDLK_PAGEUP, kKeyPgUp},   {SDLK_PAGEDOWN, kKeyPgDn},   {SDLK_UP, kKeyUp},     {SDLK_DOWN, kKeyDown},
    {SDLK_LEFT, kKeyLeft},     {SDLK_RIGHT, kKeyRight},     {SDLK_F1, kKeyF1},     {SDLK_F2, kKeyF2},
    {SDLK_F3, kKeyF3},         {SDLK_F4, kKeyF4},           {SDLK_F5, kKeyF5},     {SDLK_F6, kKeyF6},
    {SDLK_F7, kKeyF7},         {SDLK_F8, kKeyF8},           {SDLK_F9, kKeyF9},     {SDLK_F10, kKeyF10},
    {SDLK_F11, kKeyF11},       {SDLK_F12, kKeyF12},
};

// The keypad without Num Lock is the cursor block, as on the PC.
// With Num Lock the key makes text, which is taken in its place.
const KeyCode kKeypadKeys[] = {
    {SDLK_KP_0, kKeyInsert}, {SDLK_KP_PERIOD, kKeyDelete}, {SDLK_KP_7, kKeyHome}, {SDLK_KP_1, kKeyEnd},
    {SDLK_KP_9, kKeyPgUp},   {SDLK_KP_3, kKeyPgDn},        {SDLK_KP_8, kKeyUp},   {SDLK_KP_2, kKeyDown},
    {SDLK_KP_4, kKeyLeft},   {SDLK_KP_6, kKeyRight},
};

}  // namespace

HostKey host_key_of(SDL_Keycode sym, Uint16 mod) {
    WindowKey key = WindowKey::Other;
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: key = WindowKey::Enter; break;
    case SDLK_F11: key = WindowKey::F11; break;
    case SDLK_F12: key = WindowKey::F12; break;
    case SDLK_PRINTSCREEN: key = WindowKey::PrintScreen; break;
    default: break;
    }
    return host_key_of(key, (mod & KMOD_ALT) != 0);
}

int game_key_of(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_BACKSPACE: return kKeyBackspace;
    case SDLK_TAB: return kKeyTab;
    default: break;
    }
    for (const KeyCode& key : kExtendedKeys)
        if (key.sym == sym) return key.code;
    for (const KeyCode& key : kKeypadKeys)
        if (key.sym == sym) return key.code;
    return 0;
}

bool is_keypad_digit_key(SDL_Keycode sym) {
    for (const KeyCode& key : kKeypadKeys)
        if (key.sym == sym) return true;
    return sym == SDLK_KP_5;
}

bool is_keypad_digit_text(const std::string& utf8) {
    return utf8.size() == 1 && ((utf8[0] >= '0' && utf8[0] <= '9') || utf8[0] == '.' || utf8[0] == ',');
}

std::vector<int> game_keys_of_text(const std::string& utf8) {
    std::vector<int> codes;
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t c;
        if (!next_utf8(utf8, &at, &c)) continue;
        const int code = unicode_to_cp437(c);
        // Control characters never come as text; the PC's 1..31 symbols do not either.
        if (code >= 32) codes.push_back(code);
    }
    return codes;
}
