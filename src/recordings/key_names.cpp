// key_names.cpp: the script language's key names.
#include "recordings/key_names.h"

#include "platform/key_codes.h"

namespace {

// Pairs getkey codes with the names scripts use and looks them up both ways. Each lookup walks the
// same table from the top and takes the first match: names are compared without regard to ASCII
// case, codes exactly.
const KeyName kKeyNames[] = {
    {kKeyEnter, "Enter"},   {kKeyEscape, "Esc"},    {kKeyBackspace, "Backspace"}, {kKeyTab, "Tab"},
    {kKeyDelete, "Delete"}, {kKeyInsert, "Insert"}, {kKeyHome, "Home"},           {kKeyEnd, "End"},
    {kKeyPgUp, "PgUp"},     {kKeyPgDn, "PgDn"},     {kKeyUp, "Up"},               {kKeyDown, "Down"},
    {kKeyLeft, "Left"},     {kKeyRight, "Right"},   {kKeyF1, "F1"},               {kKeyF2, "F2"},
    {kKeyF3, "F3"},         {kKeyF4, "F4"},         {kKeyF5, "F5"},               {kKeyF6, "F6"},
    {kKeyF7, "F7"},         {kKeyF8, "F8"},         {kKeyF9, "F9"},               {kKeyF10, "F10"},
    {kKeyF11, "F11"},       {kKeyF12, "F12"},
};

// Folds A to Z alone, whatever the locale; other bytes must match as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

std::span<const KeyName> key_names() { return kKeyNames; }

int key_code_of_name(std::string_view name) {
    for (const KeyName& key : kKeyNames)
        if (same_ignoring_case(key.name, name)) return key.code;
    // 0 means an unknown name, so a key whose code is 0 could not be told from a miss.
    return 0;
}

const char* key_name_of_code(int code) {
    for (const KeyName& key : kKeyNames)
        if (key.code == code) return key.name;
    return nullptr;
}
