// screen.h: the PC's display memory and state, shared inside the PC by the
// graphics library, the console and the mouse driver, and shown by the host.
#pragma once

#include <cstdint>

#include "host.h"

struct PcScreen {
    uint8_t pages[2][kScreenHeight][kScreenWidth];
    uint8_t palette[16];
    int active_page = 0;
    int visual_page = 0;
    bool graphics_mode = false;
    uint16_t text_cells[kTextRows * kTextColumns];
    int cursor_column = 0;
    int cursor_row = 0;
    int mouse_x = 0, mouse_y = 0;
    bool mouse_visible = false;
    uint32_t generation = 0;
    bool waiting_for_key = false;   // inside a key read that found no key
};

extern PcScreen pc_screen;

// Something on show may have changed.
inline void screen_touched() { ++pc_screen.generation; }

// Hands the screen to the host; safe to call more than once.
void screen_attach_host();
