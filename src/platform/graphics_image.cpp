// graphics_image.cpp: saving and restoring screen regions as image blocks.
// A block is two little-endian words, width - 1 and height - 1, then for each
// row four plane slices of (width + 7) / 8 bytes, the first carrying bit 3 of
// each pixel's colour, the last bit 0, eight pixels to a byte with the
// leftmost in the top bit. imagesize counts two spare bytes after the rows.
#include <algorithm>

#include "graphics.h"
#include "graphics_internal.h"

namespace {

constexpr uint32_t kHeaderBytes = 4;

uint32_t row_bytes(uint32_t width) { return (width + 7) / 8; }

}  // namespace

// A rectangle given with right < left or bottom < top has no image: 0.
uint32_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (right < left || bottom < top) return 0;
    const uint32_t width = static_cast<uint32_t>(right - left) + 1;
    const uint32_t height = static_cast<uint32_t>(bottom - top) + 1;
    return 6 + 4 * row_bytes(width) * height;
}

// Pixels of the region that lie off the screen are saved as colour 0.
void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* buffer) {
    if (buffer == nullptr || right < left || bottom < top) return;
    auto* out = static_cast<uint8_t*>(buffer);
    const uint32_t width = static_cast<uint32_t>(right - left) + 1;
    const uint32_t height = static_cast<uint32_t>(bottom - top) + 1;
    const uint32_t stride = row_bytes(width);
    out[0] = static_cast<uint8_t>(width - 1);
    out[1] = static_cast<uint8_t>((width - 1) >> 8);
    out[2] = static_cast<uint8_t>(height - 1);
    out[3] = static_cast<uint8_t>((height - 1) >> 8);
    const auto& page = pc_screen.pages[pc_screen.active_page];
    uint8_t* row = out + kHeaderBytes;
    for (uint32_t r = 0; r < height; ++r, row += 4 * stride) {
        std::fill(row, row + 4 * stride, 0);
        const int32_t y = top + static_cast<int32_t>(r);
        if (y < 0 || y >= kScreenHeight) continue;
        for (uint32_t c = 0; c < width; ++c) {
            const int32_t x = left + static_cast<int32_t>(c);
            if (x < 0 || x >= kScreenWidth) continue;
            const uint8_t color = page[y][x];
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (c % 8));
            for (int plane = 0; plane < 4; ++plane)
                if (color & (8 >> plane)) row[plane * stride + c / 8] |= bit;
        }
    }
}

// The parts of the image off the screen are cut away; nothing outside the
// pages is written. Operations: 0 copy, 1 exclusive or, 2 or, 3 and, 4 copy
// inverted; any other draws nothing.
void putimage(int16_t left, int16_t top, const void* buffer, int16_t op) {
    if (buffer == nullptr || op < COPY_PUT || op > 4) return;
    const auto* in = static_cast<const uint8_t*>(buffer);
    const uint32_t width = (in[0] | in[1] << 8) + 1u;
    const uint32_t height = (in[2] | in[3] << 8) + 1u;
    const uint32_t stride = row_bytes(width);
    const int32_t first_c = std::max<int32_t>(0, -left);
    const int32_t end_c = std::min<int32_t>(static_cast<int32_t>(width), kScreenWidth - left);
    const int32_t first_r = std::max<int32_t>(0, -top);
    const int32_t end_r = std::min<int32_t>(static_cast<int32_t>(height), kScreenHeight - top);
    auto& page = pc_screen.pages[pc_screen.active_page];
    for (int32_t r = first_r; r < end_r; ++r) {
        const uint8_t* row = in + kHeaderBytes + static_cast<size_t>(r) * 4 * stride;
        uint8_t* dest = page[top + r];
        for (int32_t c = first_c; c < end_c; ++c) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (c % 8));
            uint8_t color = 0;
            for (int plane = 0; plane < 4; ++plane)
                if (row[plane * stride + c / 8] & bit) color |= 8 >> plane;
            uint8_t& pixel = dest[left + c];
            switch (op) {
            case 0: pixel = color; break;
            case 1: pixel ^= color; break;
            case 2: pixel |= color; break;
            case 3: pixel &= color; break;
            default: pixel = ~color & 15; break;
            }
        }
    }
    active_page_drawn();
}
