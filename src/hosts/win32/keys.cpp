// keys.cpp: Windows' virtual keys to the PC's key codes.
#include "keys.h"

#include <windows.h>

#include "hosts/common/cp437.h"

namespace {

struct KeyCode {
    unsigned virtual_key;
    int code;
};

// Scan codes of the PC keyboard for the keys the game can be given.
const KeyCode kExtendedKeys[] = {
    {VK_INSERT, 82}, {VK_DELETE, 83}, {VK_HOME, 71}, {VK_END, 79}, {VK_PRIOR, 73}, {VK_NEXT, 81},
    {VK_UP, 72},     {VK_DOWN, 80},   {VK_LEFT, 75}, {VK_RIGHT, 77}, {VK_F1, 59},  {VK_F2, 60},
    {VK_F3, 61},     {VK_F4, 62},     {VK_F5, 63},   {VK_F6, 64},    {VK_F7, 65},  {VK_F8, 66},
    {VK_F9, 67},     {VK_F10, 68},
};

}  // namespace

HostKey win32_host_key(unsigned virtual_key, bool alt) {
    WindowKey key = WindowKey::Other;
    switch (virtual_key) {
    case VK_RETURN: key = WindowKey::Enter; break;
    case VK_F11: key = WindowKey::F11; break;
    case VK_F12: key = WindowKey::F12; break;
    case VK_SNAPSHOT: key = WindowKey::PrintScreen; break;
    default: break;
    }
    return host_key_of(key, alt);
}

int win32_game_key(unsigned virtual_key) {
    switch (virtual_key) {
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    default: break;
    }
    for (const KeyCode& key : kExtendedKeys)
        if (key.virtual_key == virtual_key) return 256 + key.code;
    return 0;
}

int win32_game_char(char32_t character) {
    const int code = unicode_to_cp437(character);
    // Control characters come as key presses; the PC's 1..31 symbols never come as text.
    return code >= 32 ? code : 0;
}
