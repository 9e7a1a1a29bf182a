// picture.h: what is on show, as 32-bit pixels (0x00RRGGBB): the visual page
// in the palette's EGA colours, or, once graphics end, the text console.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

struct ScreenImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

bool showing_text(const HostScreen& screen);

// The text console's blinking characters and its cursor, each on or off.
// Blinking characters show half the time, at the rate of a VGA's text mode;
// the cursor blinks twice as fast.
bool text_blink_phase(uint32_t real_ms);
bool text_cursor_phase(uint32_t real_ms);
uint32_t text_blink_change_after(uint32_t real_ms);   // when the phase next changes
uint32_t text_cursor_change_after(uint32_t real_ms);

// Builds the picture; in text mode the cursor is an underline in its
// cell's colour, as the PC's cursor was.
void build_picture(const HostScreen& screen, bool blink_on, bool cursor_on, ScreenImage* out);

// The picture at dst_w x dst_h the way the window shows it: nearest
// neighbour to the largest whole multiple that fits, then a smooth step.
void sharp_scale(const ScreenImage& in, int dst_w, int dst_h, ScreenImage* out);
