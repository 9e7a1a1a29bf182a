// graphics_internal.h: the drawing state shared by the files of the graphics
// library; nothing outside src/platform/graphics*.cpp uses it.
#pragma once

#include <cstdint>

#include "screen.h"

struct GraphicsState {
    int16_t color = 15;
    int16_t fill_pattern = 1;
    int16_t fill_color = 15;
    int16_t font = 0;
    int16_t direction = 0;
    int16_t size = 1;
    int16_t horizontal = 0;  // LEFT_TEXT
    int16_t vertical = 2;    // TOP_TEXT
};

extern GraphicsState graphics_state;

// The active page's pixel, if (x, y) is on the screen; nothing otherwise.
inline void plot(int32_t x, int32_t y, uint8_t color) {
    if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight)
        pc_screen.pages[pc_screen.active_page][y][x] = color & 15;
}

// A line of the given colour, end points included, cut to the screen.
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t color);

// Call after drawing on the active page: the host shows what changed.
inline void active_page_drawn() {
    if (pc_screen.active_page == pc_screen.visual_page) screen_touched();
}
