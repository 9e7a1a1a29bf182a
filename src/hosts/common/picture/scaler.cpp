// scaler.cpp: the tables and the mixing behind scaler.h.
#include "hosts/common/picture/scaler.h"

#include <algorithm>
#include <cmath>

namespace {

// One output coordinate of `out` along a side of `in` source pixels, each
// shown `whole` times before the smooth step to `out`.
std::vector<ScaleMap::Tap> taps(int in, int whole, int out) {
    std::vector<ScaleMap::Tap> result(static_cast<size_t>(std::max(out, 0)));
    const int mid = in * whole;
    for (int i = 0; i < out; ++i) {
        // Maps the centre of output pixel i onto the side already enlarged to `mid` pixels, and
        // clamps it so that both taps stay inside. With in 2, whole 2, out 6 and i 2, f is about
        // 1.17: m0 is 1 and m1 is 2, which are source pixels 0 and 1, with weight 43.
        const double f = std::clamp((i + 0.5) * mid / out - 0.5, 0.0, mid - 1.0);
        const int m0 = static_cast<int>(f), m1 = std::min(m0 + 1, mid - 1);
        const int first = m0 / whole, second = m1 / whole;
        // Two neighbours copied from the same source pixel need no mixing. Rounding can bring the
        // weight up to 256, which mix takes as the second colour alone.
        const uint32_t weight = first == second ? 0 : static_cast<uint32_t>(std::lround((f - m0) * 256));
        result[static_cast<size_t>(i)] = {first, second, weight};
    }
    return result;
}

uint32_t mix(uint32_t a, uint32_t b, uint32_t weight) {
    if (weight == 0 || a == b) return a;
    const uint32_t keep = 256 - weight;
    // Red and blue share one multiplication because the empty byte above each has room for its
    // product. The added 0x80 per channel rounds to nearest: 0 and 255 at weight 128 give 128.
    const uint32_t rb = (((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t g = (((a & 0x00FF00) * keep + (b & 0x00FF00) * weight + 0x008000) >> 8) & 0x00FF00;
    return rb | g;
}

// The first and last output index whose taps read a source index in [lo, hi].
bool reached(const std::vector<ScaleMap::Tap>& side, int lo, int hi, int* from, int* to) {
    // Taps never step backwards along a side, so the outputs that read [lo, hi] form one unbroken
    // run. It starts at the first tap whose second pixel is at least lo, and ends before the first
    // one whose first pixel is past hi.
    const auto begin = std::find_if(side.begin(), side.end(), [&](const ScaleMap::Tap& t) { return t.second >= lo; });
    if (begin == side.end() || begin->first > hi) return false;
    auto end = begin;
    while (end + 1 != side.end() && (end + 1)->first <= hi) ++end;
    *from = static_cast<int>(begin - side.begin());
    *to = static_cast<int>(end - side.begin());
    return true;
}

}  // namespace

void scale_map_build(ScaleMap* map, int src_w, int src_h, int dst_w, int dst_h, int sx, int sy) {
    map->src_w = src_w;
    map->src_h = src_h;
    map->dst_w = dst_w;
    map->dst_h = dst_h;
    // taps divides by these multiples, so a picture being shrunk still needs at least 1.
    map->sx = std::max(1, sx);
    map->sy = std::max(1, sy);
    map->columns = taps(src_w, map->sx, dst_w);
    map->rows = taps(src_h, map->sy, dst_h);
}

PixelRect changed_rect(const uint32_t* a, const uint32_t* b, int w, int h) {
    int top = -1, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* ra = a + static_cast<size_t>(y) * w;
        const uint32_t* rb = b + static_cast<size_t>(y) * w;
        if (std::equal(ra, ra + w, rb)) continue;
        if (top < 0) top = y;
        bottom = y;
        // The row is known to differ somewhere, so this scan and the one from the right both stop
        // without a bounds test.
        int x = 0;
        while (ra[x] == rb[x]) ++x;
        left = std::min(left, x);
        int z = w - 1;
        while (ra[z] == rb[z]) --z;
        right = std::max(right, z);
    }
    if (top < 0) return {};
    // The edges are inclusive, hence the added 1: differences from column 3 to column 7 make a
    // width of 5.
    return {left, top, right - left + 1, bottom - top + 1};
}

PixelRect scale_rect(const ScaleMap& map, const uint32_t* src, PixelRect changed, uint32_t* dst, int stride) {
    if (changed.empty()) return {};
    int x0, x1, y0, y1;
    if (!reached(map.columns, changed.x, changed.x + changed.w - 1, &x0, &x1) ||
        !reached(map.rows, changed.y, changed.y + changed.h - 1, &y0, &y1))
        return {};
    // Only this rectangle is written, so the rest of dst must already hold the last frame.
    for (int y = y0; y <= y1; ++y) {
        const ScaleMap::Tap& row = map.rows[static_cast<size_t>(y)];
        const uint32_t* upper = src + static_cast<size_t>(row.first) * map.src_w;
        const uint32_t* lower = src + static_cast<size_t>(row.second) * map.src_w;
        uint32_t* out = dst + static_cast<size_t>(y) * stride;
        for (int x = x0; x <= x1; ++x) {
            const ScaleMap::Tap& column = map.columns[static_cast<size_t>(x)];
            // Mixes across on both source rows first, then down between the two results.
            const uint32_t top = mix(upper[column.first], upper[column.second], column.weight);
            const uint32_t bottom = mix(lower[column.first], lower[column.second], column.weight);
            out[x] = mix(top, bottom, row.weight);
        }
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}
