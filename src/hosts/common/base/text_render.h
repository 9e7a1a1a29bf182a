// text_render.h: the 80x25 text console as a 640x400 picture in the 16 text
// colours, 8x16 glyphs, as a VGA shows text mode.
#pragma once

#include <cstdint>

inline constexpr int kTextPixelWidth = 640;
inline constexpr int kTextPixelHeight = 400;

// cells: 80x25 of character | attribute << 8 (foreground bits 0-3,
// background bits 4-6, blink bit 7). out: 640x400 text colour indices, row
// by row. Blinking characters show their foreground only when blink_on.
void render_text_console(const uint16_t* cells, bool blink_on, uint8_t* out);
