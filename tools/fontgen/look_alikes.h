// look_alikes.h: look-alikes for PC characters a console font lacks.
#pragma once

#include <cstdint>

// The PC character set itself is the PC layer's.
#include "ground/cp437.h"

// Look-alikes tried in order when a font lacks a code point; a code point
// with none of them in the font gets a blank glyph.
struct Cp437Alternative {
    uint32_t wanted, instead;
};

inline constexpr Cp437Alternative kCp437Alternatives[] = {
    {0x00A0, 0x0020}, {0x00B5, 0x03BC}, {0x00DF, 0x03B2}, {0x03A9, 0x2126},
    {0x03B5, 0x2208}, {0x03C6, 0x0278}, {0x03C6, 0x03D5}, {0x2022, 0x25CF},
    {0x2219, 0x00B7}, {0x25AC, 0x2582}, {0x25BA, 0x25B6}, {0x25C4, 0x25C0},
    {0x2302, 0x25B3}, {0x2310, 0x00AC}, {0x221F, 0x2514}, {0x20A7, 0x0050},
};
