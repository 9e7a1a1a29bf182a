// web_keys.cpp: event.key and event.code to the PC's key codes.
#include "web_keys.h"

#include "hosts/common/cp437.h"

namespace {

struct KeyCode {
    const char* code;
    int key;
};

const KeyCode kControlKeys[] = {
    {"Enter", 13}, {"NumpadEnter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Tab", 9},
};

// Scan codes of the PC keyboard for the keys the game can be given.
const KeyCode kExtendedKeys[] = {
    {"Insert", 82}, {"Delete", 83},   {"Home", 71},    {"End", 79},   {"PageUp", 73},
    {"PageDown", 81}, {"ArrowUp", 72}, {"ArrowDown", 80}, {"ArrowLeft", 75}, {"ArrowRight", 77},
    {"F1", 59},     {"F2", 60},       {"F3", 61},      {"F4", 62},    {"F5", 63},
    {"F6", 64},     {"F7", 65},       {"F8", 66},      {"F9", 67},    {"F10", 68},
    {"F11", 133},   {"F12", 134},
    // The keypad without Num Lock is the cursor block, as on the PC; with
    // Num Lock its keys come as characters and never reach this table.
    {"Numpad0", 82}, {"NumpadDecimal", 83}, {"Numpad7", 71}, {"Numpad1", 79},
    {"Numpad9", 73}, {"Numpad3", 81},       {"Numpad8", 72}, {"Numpad2", 80},
    {"Numpad4", 75}, {"Numpad6", 77},
};

// event.key of a printable key is the one character it types.
int character_code(const std::string& key) {
    size_t at = 0;
    char32_t c;
    if (!next_utf8(key, &at, &c) || at != key.size()) return 0;
    const int code = unicode_to_cp437(c);
    // Control characters never come as text; the PC's 1..31 symbols do not either.
    return code >= 32 ? code : 0;
}

}  // namespace

int web_key_code(const std::string& key, const std::string& code, bool ctrl_or_meta) {
    for (const KeyCode& entry : kControlKeys)
        if (code == entry.code) return entry.key;
    // Ctrl and Cmd combinations are the browser's (reload, copy, close).
    if (ctrl_or_meta) return 0;
    if (const int c = character_code(key)) return c;
    for (const KeyCode& entry : kExtendedKeys)
        if (code == entry.code) return 256 + entry.key;
    return 0;
}
