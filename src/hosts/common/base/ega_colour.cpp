// ega_colour.cpp: EGA colour values as RGB.
#include "hosts/common/base/ega_colour.h"

// Adds up two bits for each channel: value 20 has bits 2 and 4 set, which gives red 0xAA, green
// 0x55, blue 0.
Rgb ega_rgb(uint8_t value) {
    auto level = [value](int high_bit, int low_bit) {
        return static_cast<uint8_t>(((value >> high_bit) & 1) * 0xAA + ((value >> low_bit) & 1) * 0x55);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

const uint8_t kTextModePalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
