// keys.cpp: SDL's keys to the PC's key codes.
#include "keys.h"

#include "hosts/common/cp437.h"

namespace {

struct KeyCode {
    SDL_Keycode sym;
    int code;
};

// Scan codes of the PC keyboard for the keys the game can be given.
const KeyCode kExtendedKeys[] = {
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},   {SDLK_HOME, 71}, {SDLK_END, 79},
    {SDLK_PAGEUP, 73}, {SDLK_PAGEDOWN, 81}, {SDLK_UP, 72},   {SDLK_DOWN, 80},
    {SDLK_LEFT, 75},   {SDLK_RIGHT, 77},    {SDLK_F1, 59},   {SDLK_F2, 60},
    {SDLK_F3, 61},     {SDLK_F4, 62},       {SDLK_F5, 63},   {SDLK_F6, 64},
    {SDLK_F7, 65},     {SDLK_F8, 66},       {SDLK_F9, 67},   {SDLK_F10, 68},
    {SDLK_F11, 133},   {SDLK_F12, 134},
};

// The keypad without Num Lock is the cursor block, as on the PC.
// With Num Lock the key makes text, which is taken in its place.
const KeyCode kKeypadKeys[] = {
    {SDLK_KP_0, 82}, {SDLK_KP_PERIOD, 83}, {SDLK_KP_7, 71}, {SDLK_KP_1, 79},
    {SDLK_KP_9, 73}, {SDLK_KP_3, 81},      {SDLK_KP_8, 72}, {SDLK_KP_2, 80},
    {SDLK_KP_4, 75}, {SDLK_KP_6, 77},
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
    case SDLK_KP_ENTER: return 13;
    case SDLK_ESCAPE: return 27;
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    default: break;
    }
    for (const KeyCode& key : kExtendedKeys)
        if (key.sym == sym) return 256 + key.code;
    for (const KeyCode& key : kKeypadKeys)
        if (key.sym == sym) return 256 + key.code;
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
