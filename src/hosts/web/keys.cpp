// keys.cpp: event.key and event.code to the PC's key codes.
#include "hosts/web/keys.h"

#include "ground/cp437.h"
#include "platform/key_codes.h"

namespace {

struct KeyCode {
    const char* code;
    int key;
};

const KeyCode kControlKeys[] = {
    {"Enter", kKeyEnter}, {"NumpadEnter", kKeyEnter}, {"Escape", kKeyEscape}, {"Backspace", kKeyBackspace},
    {"Tab", kKeyTab},
};

// The PC keyboard's extended keys that the game can be given.
const KeyCode kExtendedKeys[] = {
    {"Insert", kKeyInsert},   {"Delete", kKeyDelete},       {"Home", kKeyHome},           {"End", kKeyEnd},
    {"PageUp", kKeyPgUp},     {"PageDown", kKeyPgDn},       {"ArrowUp", kKeyUp},          {"ArrowDown", kKeyDown},
    {"ArrowLeft", kKeyLeft},  {"ArrowRight", kKeyRight},    {"F1", kKeyF1},               {"F2", kKeyF2},
    {"F3", kKeyF3},           {"F4", kKeyF4},               {"F5", kKeyF5},               {"F6", kKeyF6},
    {"F7", kKeyF7},           {"F8", kKeyF8},               {"F9", kKeyF9},               {"F10", kKeyF10},
    {"F11", kKeyF11},         {"F12", kKeyF12},
    // The keypad without Num Lock is the cursor block, as on the PC; with
    // Num Lock its keys come as characters and never reach this table.
    {"Numpad0", kKeyInsert}, {"NumpadDecimal", kKeyDelete}, {"Numpad7", kKeyHome}, {"Numpad1", kKeyEnd},
    {"Numpad9", kKeyPgUp},   {"Numpad3", kKeyPgDn},         {"Numpad8", kKeyUp},   {"Numpad2", kKeyDown},
    {"Numpad4", kKeyLeft},   {"Numpad6", kKeyRight},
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
        if (code == entry.code) return entry.key;
    return 0;
}
