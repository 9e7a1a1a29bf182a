// keys.cpp: Windows' virtual keys to the PC's key codes.
#include "keys.h"

#include <windows.h>

#include "ground/cp437.h"
#include "platform/key_codes.h"

namespace {

struct KeyCode {
    unsigned virtual_key;
    int code;
};

// The PC keyboard's extended keys that the game can be given.
const KeyCode kExtendedKeys[] = {
    {VK_INSERT, kKeyInsert}, {VK_DELETE, kKeyDelete}, {VK_HOME, kKeyHome}, {VK_END, kKeyEnd},
    {VK_PRIOR, kKeyPgUp},    {VK_NEXT, kKeyPgDn},     {VK_UP, kKeyUp},     {VK_DOWN, kKeyDown},
    {VK_LEFT, kKeyLeft},     {VK_RIGHT, kKeyRight},   {VK_F1, kKeyF1},     {VK_F2, kKeyF2},
    {VK_F3, kKeyF3},         {VK_F4, kKeyF4},         {VK_F5, kKeyF5},     {VK_F6, kKeyF6},
    {VK_F7, kKeyF7},         {VK_F8, kKeyF8},         {VK_F9, kKeyF9},     {VK_F10, kKeyF10},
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
    case VK_RETURN: return kKeyEnter;
    case VK_ESCAPE: return kKeyEscape;
    case VK_BACK: return kKeyBackspace;
    case VK_TAB: return kKeyTab;
    default: break;
    }
    for (const KeyCode& key : kExtendedKeys)
        if (key.virtual_key == virtual_key) return key.code;
    return 0;
}

int win32_game_char(char32_t character) {
    const int code = unicode_to_cp437(character);
    // Control characters come as key presses; the PC's 1..31 symbols never come as text.
    return code >= 32 ? code : 0;
}
