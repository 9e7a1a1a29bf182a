// viewport.cpp: fitting the 4:3 picture into the window, and the pointer's
// way back to the screen pixel.
#include "hosts/common/picture/viewport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScreenW = 640, kScreenH = 350;

// The largest 4:3 rectangle inside the drawable area, centred.
Viewport letterbox(const WindowGeometry& g) {
    Viewport v;
    if (static_cast<long>(g.drawable_w) * 3 <= static_cast<long>(g.drawable_h) * 4) {
        v.w = g.drawable_w;
        v.h = static_cast<int>(std::lround(g.drawable_w * 3.0 / 4.0));
    } else {
        v.h = g.drawable_h;
        v.w = static_cast<int>(std::lround(g.drawable_h * 4.0 / 3.0));
    }
    v.w = std::clamp(v.w, 1, std::max(1, g.drawable_w));
    v.h = std::clamp(v.h, 1, std::max(1, g.drawable_h));
    v.x = (g.drawable_w - v.w) / 2;
    v.y = (g.drawable_h - v.h) / 2;
    return v;
}

}  // namespace

Viewport fit_viewport(const WindowGeometry& g, int base_w, int base_h, bool integer_scale) {
    if (integer_scale) {
        // Whole multiples (sx, sy): the largest picture whose pixels are
        // within 15% of the 4:3 shape, or else the one nearest that shape.
        const double want = 4.0 * base_h / (3.0 * base_w);   // sx / sy for 4:3
        int best_sx = 0, best_sy = 0;
        bool best_close = false;
        double best_error = 0;
        long best_area = 0;
        for (int sy = 1; sy * base_h <= g.drawable_h; ++sy)
            for (int sx = 1; sx * base_w <= g.drawable_w; ++sx) {
                const double error = std::fabs(std::log(sx / (sy * want)));
                const bool close = error <= std::log(1.15);
                const long area = static_cast<long>(sx) * base_w * sy * base_h;
                // Shapes equally far from 4:3 (1x1 and 2x2): the larger.
                const bool same_shape = std::fabs(error - best_error) < 1e-9;
                const bool better = best_sx == 0 || (close && !best_close) ||
                                    (close && best_close && area > best_area) ||
                                    (!close && !best_close &&
                                     (same_shape ? area > best_area : error < best_error));
                if (!better) continue;
                best_sx = sx, best_sy = sy, best_close = close, best_error = error, best_area = area;
            }
        if (best_sx > 0) {
            Viewport v;
            v.sx = best_sx;
            v.sy = best_sy;
            v.w = best_sx * base_w;
            v.h = best_sy * base_h;
            v.x = (g.drawable_w - v.w) / 2;
            v.y = (g.drawable_h - v.h) / 2;
            return v;
        }
    }
    Viewport v = letterbox(g);
    v.sx = std::max(1, v.w / base_w);
    v.sy = std::max(1, v.h / base_h);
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

void screen_to_window(const WindowGeometry& g, const Viewport& v, int x, int y,
                      int* wx, int* wy) {
    const double px = v.x + (x + 0.5) * v.w / kScreenW;
    const double py = v.y + (y + 0.5) * v.h / kScreenH;
    const double scale_x = g.drawable_w > 0 ? static_cast<double>(g.window_w) / g.drawable_w : 1.0;
    const double scale_y = g.drawable_h > 0 ? static_cast<double>(g.window_h) / g.drawable_h : 1.0;
    *wx = static_cast<int>(std::floor(px * scale_x));
    *wy = static_cast<int>(std::floor(py * scale_y));
}

void opening_window_size(int usable_w, int usable_h, int asked_w, int asked_h, bool integer_scale, int* w,
                         int* h) {
    // Room for the window's frame and the desktop around it.
    const int comfortable_w = usable_w * 90 / 100, comfortable_h = usable_h * 85 / 100;
    if (asked_w > 0) {
        *w = asked_w <= usable_w ? asked_w : std::max(comfortable_w, 320);
        *h = asked_h <= usable_h ? asked_h : std::max(comfortable_h, 240);
        return;
    }
    if (integer_scale) {
        const WindowGeometry room{comfortable_w, comfortable_h, comfortable_w, comfortable_h};
        const Viewport v = fit_viewport(room, kScreenW, kScreenH, true);
        if (!v.smooth && v.w <= comfortable_w && v.h <= comfortable_h) {
            *w = v.w;
            *h = v.h;
            return;
        }
    }
    // Most of the height, at 4:3, never below 640x480 unless the screen itself is smaller.
    int height = comfortable_h;
    int width = height * 4 / 3;
    if (width > comfortable_w) {
        width = comfortable_w;
        height = width * 3 / 4;
    }
    *w = std::max(width, std::min(640, usable_w));
    *h = std::max(height, std::min(480, usable_h));
}
