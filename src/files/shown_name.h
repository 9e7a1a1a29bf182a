// shown_name.h: a file's name as a message shows it. A name is anyone's
// bytes: one holding ESC or BEL would send the terminal escapes, and one of
// thousands of bytes would bury the message.
#pragma once

#include <string>

inline constexpr size_t kShownNameMost = 120;  // characters, as the farewell cuts a folder

// UTF-8 text as it is, but a control character (C0, DEL, C1) or a byte that
// is no UTF-8 written as \xHH; a longer name cut at its start ("...") so
// that its end shows.
std::string shown_name(const std::string& name);
