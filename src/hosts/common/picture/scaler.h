// scaler.h: the picture scaled the way the window shows it, nearest
// neighbour to whole multiples (sx, sy), then one smooth step to the box,
// with each output pixel worked out from a table made once per size. Only
// the output pixels that a changed part of the picture reaches need to be
// worked out again, and they come out exactly as in a whole new frame.
#pragma once

#include <cstdint>
#include <vector>

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

struct ScaleMap {
    struct Tap {
        int first, second;   // source pixels mixed
        uint32_t weight;     // of the second, in 256ths
    };
    int src_w = 0, src_h = 0, dst_w = 0, dst_h = 0, sx = 1, sy = 1;
    std::vector<Tap> columns, rows;
};

void scale_map_build(ScaleMap* map, int src_w, int src_h, int dst_w, int dst_h, int sx, int sy);

// The part of the source that differs between two pictures of one size;
// empty when they are the same.
PixelRect changed_rect(const uint32_t* a, const uint32_t* b, int w, int h);

// Writes into dst (dst_w x dst_h, `stride` pixels a row) every output pixel
// that reads source pixels inside `changed`, and returns the output rect
// they cover.
PixelRect scale_rect(const ScaleMap& map, const uint32_t* src, PixelRect changed, uint32_t* dst, int stride);
