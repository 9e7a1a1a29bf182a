// key_names.h: the names of the PC's keys in quibbex-script scripts, one
// table for the runner that reads them and the recorder that writes them.
#pragma once

#include <span>
#include <string_view>

struct KeyName {
    int code;  // getkey code
    const char* name;
};

// Every named key, in the order the script language lists them.
std::span<const KeyName> key_names();

// The getkey code of a key name (Enter, Esc, F1, ...; any case), or 0.
int key_code_of_name(std::string_view name);

// The name of a getkey code, or nullptr for a key that has none.
const char* key_name_of_code(int code);
