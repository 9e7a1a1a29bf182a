// ending_message.cpp: the program's last words, where the player looks.
#include "hosts/common/ending_message.h"

#include <cstdio>

namespace {
EndingNotice notice = nullptr;
}

void set_ending_notice(EndingNotice chosen) { notice = chosen; }

void say_ending(const std::string& text, EndingKind kind) {
    if (kind == EndingKind::Error)
        std::fprintf(stderr, "quibbex: %s\n", text.c_str());
    else
        std::fputs(text.c_str(), stdout);
    // Flushed before the notice runs, so the text is already out if the notice waits for the
    // player. The notice gets the text without the "quibbex: " prefix.
    std::fflush(kind == EndingKind::Error ? stderr : stdout);
    if (notice) notice(text, kind);
}
