// ending_message.cpp: the program's last words, where the player looks.
#include "hosts/common/session/ending_message.h"

#include <cstdio>

#include "hosts/common/base/console_text.h"

namespace {
// Prints the ending message on the stream its kind selects, then hands the same text, without the
// error prefix, to the one notice held here, if set.
EndingNotice notice = nullptr;
}

void set_ending_notice(EndingNotice chosen) { notice = chosen; }

void say_ending(const std::string& text, EndingKind kind) {
    if (kind == EndingKind::Error)
        say_text(stderr, "quibbex: " + text + "\n");
    else
        say_text(stdout, text);
    if (notice) notice(text, kind);
}
