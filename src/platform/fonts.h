// fonts.h: the PC's bitmap fonts, in code page 437 order, one byte a row with
// the leftmost pixel in bit 7. Generated at build time from the console fonts.
#pragma once

#include <cstdint>

extern const uint8_t kFont8x8[256][8];
extern const uint8_t kFont8x14[256][14];
extern const uint8_t kFont8x16[256][16];
