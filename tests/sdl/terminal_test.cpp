// terminal_test.cpp: the final console as terminal text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "terminal.h"

namespace {

struct Console {
    uint8_t pages[2][kScreenHeight * kScreenWidth] = {};
    uint8_t palette[16] = {};
    int visual = 0;
    bool graphics = false;
    uint16_t cells[kTextColumns * kTextRows];
    int column = 0, row = 0, mouse_x = 0, mouse_y = 0;
    bool mouse_visible = false;
    uint32_t generation = 0;
    HostScreen screen{{pages[0], pages[1]}, palette, &visual, &graphics, cells, &column, &row,
                      &mouse_x, &mouse_y, &mouse_visible, &generation, nullptr};

    Console() {
        for (uint16_t& cell : cells) cell = ' ' | 0x07 << 8;
    }
    void put(int col, int r, const char* text, uint8_t attribute) {
        for (int i = 0; text[i]; ++i)
            cells[r * kTextColumns + col + i] = static_cast<uint8_t>(text[i]) | attribute << 8;
    }
};

TEST(TerminalText, BoxDrawingColoursAndBlinkStayOnTheTerminal) {
    Console c;
    c.put(0, 0, "\xC9\xCD\xBB", 0x1F);   // white on blue: the frame's corner, line, corner
    c.put(4, 1, "THANKS!", 0x9F);         // blinking
    c.row = 2;                            // the cursor's row is printed, the rest left out
    const std::string text = console_as_terminal_text(c.screen, true);
    EXPECT_NE(text.find("\x1b[0;38;2;255;255;255;48;2;0;0;170m\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"),
              std::string::npos);
    EXPECT_NE(text.find(";5mTHANKS!"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    // Without 24-bit colour: the 16 standard ones, blue being the terminal's colour 4.
    const std::string plain = console_as_terminal_text(c.screen, false);
    EXPECT_NE(plain.find("\x1b[0;97;44m\xE2\x95\x94"), std::string::npos);
}

}  // namespace
