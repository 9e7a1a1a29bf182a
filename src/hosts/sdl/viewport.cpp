// viewport.cpp: fitting the 4:3 picture into the window, and the pointer's
// way back to the screen pixel.
#include "viewport.h"

#include <algorithm>
#include <cmath>

namespace {

// Places the picture in the window and converts points both ways between window and screen.
// fit_viewport gives the rectangle in drawable pixels, and the two conversions need that result
// with the same geometry. Window points and drawable pixels may differ in size, so each conversion
// also scales between them.
constexpr int kScreenW = 640, kScreenH = 350;

// The largest 4:3 rectangle inside the drawable area, centred.
Viewport letterbox(const WindowGeometry& g) {
    Viewport v;
    // Cross-multiplying compares the shapes without rounding: 800 by 700 gives 2400 <= 2800, so
    // the width decides and the height becomes 600.
    if (static_cast<long>(g.drawable_w) * 3 <= static_cast<long>(g.drawable_h) * 4) {
        v.w = g.drawable_w;
        v.h = static_cast<int>(std::lround(g.drawable_w * 3.0 / 4.0));
    } else {
        v.h = g.drawable_h;
        v.w = static_cast<int>(std::lround(g.drawable_h * 4.0 / 3.0));
    }
    // At least 1 even for an empty drawable area, since window_to_screen divides by these sizes.
    v.w = std::clamp(v.w, 1, std::max(1, g.drawable_w));
    v.h = std::clamp(v.h, 1, std::max(1, g.drawable_h));
    v.x = (g.drawable_w - v.w) / 2;
    v.y = (g.drawable_h - v.h) / 2;
    return v;
}

}  // namespace

Viewport fit_viewport(const WindowGeometry& g, int base_w, int base_h, bool integer_scale) {
    if (integer_scale) {
        // Whole multiples (sx, sy) whose picture is as near 4:3 as they allow.
        const double ratio = 4.0 * base_h / (3.0 * base_w);
        // The tallest multiple that also fits in width wins. For a 640 by 350 base in 1920 by
        // 1080, ratio is about 0.73 and sy starts at 3, so sx is 2 and the picture is 1280 by 1050
        // at (320, 15).
        for (int sy = g.drawable_h / base_h; sy >= 1; --sy) {
            const int sx = std::max(1, static_cast<int>(std::lround(sy * ratio)));
            if (sx * base_w > g.drawable_w) continue;
            Viewport v;
            v.sx = sx;
            v.sy = sy;
            v.w = sx * base_w;
            v.h = sy * base_h;
            v.x = (g.drawable_w - v.w) / 2;
            v.y = (g.drawable_h - v.h) / 2;
            return v;
        }
    }
    // Also reached when not even one whole multiple fits.
    Viewport v = letterbox(g);
    v.sx = std::max(1, v.w / base_w);
    v.sy = std::max(1, v.h / base_h);
    // Smoothing is needed when whole multiples do not fill the rectangle exactly, as with 640 into
    // 800.
    v.smooth = v.sx * base_w != v.w || v.sy * base_h != v.h;
    return v;
}

void window_to_screen(const WindowGeometry& g, const Viewport& v, int wx, int wy,
                      int* sx, int* sy) {
    // The centre of the point under the pointer, in drawable pixels.
    const double scale_x = g.window_w > 0 ? static_cast<double>(g.drawable_w) / g.window_w : 1.0;
    const double scale_y = g.window_h > 0 ? static_cast<double>(g.drawable_h) / g.window_h : 1.0;
    const double px = (wx + 0.5) * scale_x;
    const double py = (wy + 0.5) * scale_y;
    *sx = static_cast<int>(std::floor((px - v.x) * kScreenW / v.w));
    *sy = static_cast<int>(std::floor((py - v.y) * kScreenH / v.h));
}

// Aims at the middle of the screen pixel: in a picture 1280 wide at v.x 0, pixel 10 lies at 21,
// which window_to_screen turns back into 10 when the scale is 1.
void screen_to_window(const WindowGeometry& g, const Viewport& v, int x, int y,
                      int* wx, int* wy) {
    const double px = v.x + (x + 0.5) * v.w / kScreenW;
    const double py = v.y + (y + 0.5) * v.h / kScreenH;
    const double scale_x = g.drawable_w > 0 ? static_cast<double>(g.window_w) / g.drawable_w : 1.0;
    const double scale_y = g.drawable_h > 0 ? static_cast<double>(g.window_h) / g.drawable_h : 1.0;
    *wx = static_cast<int>(std::floor(px * scale_x));
    *wy = static_cast<int>(std::floor(py * scale_y));
}
