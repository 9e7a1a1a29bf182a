// help_pages.h: the texts of the help pages, each line at its own y.
#pragma once

#include <cstdint>

struct HelpLine {
    int16_t y;
    const char* text;
};

struct HelpText {
    const HelpLine* lines;
    int count;
};

// The lines of a page's first (or only) screen; no lines for a page without text.
HelpText help_page_text(int16_t page);
// The second screen of the general page.
HelpText help_second_screen_text();
