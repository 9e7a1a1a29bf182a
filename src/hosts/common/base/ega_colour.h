// ega_colour.h: what the EGA's 6-bit colour values look like on a monitor.
#pragma once

#include <cstdint>

struct Rgb {
    uint8_t r, g, b;
};

// Bits 0-2 are blue, green, red at two thirds (0xAA), bits 3-5 the same at
// one third (0x55); the two add up.
Rgb ega_rgb(uint8_t value);

// The 16 colours of text mode, as EGA values (colour 6 is brown, not the
// dark yellow its bits would give).
extern const uint8_t kTextModePalette[16];
