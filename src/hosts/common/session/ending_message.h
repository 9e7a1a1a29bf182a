// ending_message.h: what the program says as it ends on its own account (a
// bad option, a folder it cannot use, a file it cannot write, --help). It
// goes to standard output or error, and to whatever the host shows a player
// who started the game without a terminal (Windows: a message box).
#pragma once

#include <string>

enum class EndingKind { Information, Error };

// The host's way to show the message; none by default.
using EndingNotice = void (*)(const std::string& text, EndingKind kind);
void set_ending_notice(EndingNotice notice);

// Information goes to standard output as it is; an error to standard error
// as "quibbex: TEXT".
void say_ending(const std::string& text, EndingKind kind);
