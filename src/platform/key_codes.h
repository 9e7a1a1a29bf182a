// key_codes.h: the PC's getkey codes. A key that types a character gives its
// code (1..255, code page 437); an extended key gives 256 plus its keyboard
// scan code.
#pragma once

#include <cstdint>

constexpr int16_t kExtendedKey = 256;

enum : int16_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 13,
    kKeyEscape = 27,

    kKeyBackTab = kExtendedKey + 15,  // Shift+Tab
    kKeyF1 = kExtendedKey + 59,
    kKeyF2 = kExtendedKey + 60,
    kKeyF3 = kExtendedKey + 61,
    kKeyF4 = kExtendedKey + 62,
    kKeyF5 = kExtendedKey + 63,
    kKeyF6 = kExtendedKey + 64,
    kKeyF7 = kExtendedKey + 65,
    kKeyF8 = kExtendedKey + 66,
    kKeyF9 = kExtendedKey + 67,
    kKeyF10 = kExtendedKey + 68,
    kKeyHome = kExtendedKey + 71,
    kKeyUp = kExtendedKey + 72,
    kKeyPgUp = kExtendedKey + 73,
    kKeyLeft = kExtendedKey + 75,
    kKeyRight = kExtendedKey + 77,
    kKeyEnd = kExtendedKey + 79,
    kKeyDown = kExtendedKey + 80,
    kKeyPgDn = kExtendedKey + 81,
    kKeyInsert = kExtendedKey + 82,
    kKeyDelete = kExtendedKey + 83,
    kKeyF11 = kExtendedKey + 133,
    kKeyF12 = kExtendedKey + 134,
};
