// graphics.cpp: the graphics library's modes, pages, palette and line
// drawing. Text is in graphics_text.cpp, image blocks in graphics_image.cpp.
#include "graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics_internal.h"
#include "graphics_test_hooks.h"
#include "host.h"
#include "screen.h"

// Both are linked into the program; registration only checks that it is
// handed one of these, since no driver or font file is ever read.
const unsigned char EGAVGA_driver[] = "EGAVGA 640x350x16";
const unsigned char triplex_font[] = "TRIPLEX stroked";

GraphicsState graphics_state;

namespace {

// Error codes the library puts into *driver when initgraph fails.
constexpr int16_t kNotDetected = -2;
constexpr int16_t kInvalidMode = -10;
constexpr int16_t kInvalidDriver = -4;
constexpr int16_t kInvalidFont = -13;

const uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

int16_t refused_driver = -1;
int16_t driver_in_use = -1;

}  // namespace

void graphics_refuse_driver(int16_t driver) { refused_driver = driver; }
int16_t graphics_driver_in_use() { return driver_in_use; }

int16_t registerbgidriver(const void* driver) {
    if (driver != EGAVGA_driver) return kInvalidDriver;
    return host_open_display() ? int16_t{VGA} : kNotDetected;
}

int16_t registerbgifont(const void* font) { return font == triplex_font ? int16_t{TRIPLEX_FONT} : kInvalidFont; }

void initgraph(int16_t* driver, int16_t* mode, const char*) {
    if (*driver != VGA && *driver != EGA) {
        *driver = kInvalidDriver;
        return;
    }
    if (!host_open_display() || *driver == refused_driver) {
        *driver = kNotDetected;
        return;
    }
    if (*mode != VGAMED) {
        *driver = kInvalidMode;
        return;
    }
    driver_in_use = *driver;
    pc_screen.graphics_mode = true;
    pc_screen.active_page = 0;
    pc_screen.visual_page = 0;
    std::memset(pc_screen.pages, 0, sizeof pc_screen.pages);
    std::memcpy(pc_screen.palette, kDefaultPalette, sizeof kDefaultPalette);
    graphics_state = GraphicsState{};
    screen_touched();
}

void restorecrtmode() {
    pc_screen.graphics_mode = false;
    screen_touched();
}

void setbkcolor(int16_t color) {
    if (color < 0 || color > 15) return;
    pc_screen.palette[0] = color == 0 ? 0 : pc_screen.palette[color];
    screen_touched();
}

void setpalette(int16_t index, int16_t value) {
    if (index < 0 || index > 15) return;
    pc_screen.palette[index] = static_cast<uint8_t>(value & 63);
    screen_touched();
}

void setactivepage(int16_t page) {
    if (page == 0 || page == 1) pc_screen.active_page = page;
}

void setvisualpage(int16_t page) {
    if (page != 0 && page != 1) return;
    pc_screen.visual_page = page;
    screen_touched();
}

void cleardevice() {
    std::memset(pc_screen.pages[pc_screen.active_page], 0, sizeof pc_screen.pages[0]);
    active_page_drawn();
}

void setcolor(int16_t color) { graphics_state.color = color & 15; }
int16_t getcolor() { return graphics_state.color; }

// Only the solid pattern exists; any pattern fills solid.
void setfillstyle(int16_t pattern, int16_t color) {
    graphics_state.fill_pattern = pattern;
    graphics_state.fill_color = color & 15;
}

int16_t getpixel(int16_t x, int16_t y) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
    return pc_screen.pages[pc_screen.active_page][y][x];
}

// Bresenham's line, both end points drawn.
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t color) {
    if (std::max(x1, x2) < 0 || std::min(x1, x2) >= kScreenWidth || std::max(y1, y2) < 0 ||
        std::min(y1, y2) >= kScreenHeight)
        return;
    const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int32_t step_x = x1 < x2 ? 1 : -1, step_y = y1 < y2 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        plot(x1, y1, color);
        if (x1 == x2 && y1 == y2) break;
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y1 += step_y;
        }
    }
}

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    draw_line(x1, y1, x2, y2, static_cast<uint8_t>(graphics_state.color));
    active_page_drawn();
}

void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    const auto c = static_cast<uint8_t>(graphics_state.color);
    draw_line(left, top, right, top, c);
    draw_line(right, top, right, bottom, c);
    draw_line(right, bottom, left, bottom, c);
    draw_line(left, bottom, left, top, c);
    active_page_drawn();
}

// Each pixel row is filled between pairs of edge crossings, from the first
// pixel whose centre lies on or inside the boundary to the last (an edge
// counts from its upper end and not at its lower one, so a vertex is crossed
// once). The fill so takes in the boundary, and a filled rectangle covers
// exactly its rectangle. Then the outline is drawn over it in the current
// colour. The polygon is closed from the last point to the first.
void fillpoly(int16_t n, const int16_t* points) {
    if (n <= 0 || points == nullptr) return;
    const auto x_of = [&](int i) { return static_cast<int32_t>(points[2 * (i % n)]); };
    const auto y_of = [&](int i) { return static_cast<int32_t>(points[2 * (i % n) + 1]); };
    const auto fill = static_cast<uint8_t>(graphics_state.fill_color);

    int32_t top = y_of(0), bottom = y_of(0);
    for (int i = 1; i < n; ++i) {
        top = std::min(top, y_of(i));
        bottom = std::max(bottom, y_of(i));
    }
    top = std::max<int32_t>(top, 0);
    bottom = std::min<int32_t>(bottom, kScreenHeight - 1);
    std::vector<double> crossings;
    for (int32_t y = top; y <= bottom; ++y) {
        crossings.clear();
        for (int i = 0; i < n; ++i) {
            const int32_t xa = x_of(i), ya = y_of(i), xb = x_of(i + 1), yb = y_of(i + 1);
            if ((ya <= y && y < yb) || (yb <= y && y < ya))
                crossings.push_back(xa + static_cast<double>(y - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const double from = std::max(std::ceil(crossings[k]), 0.0);
            const double to = std::min(std::floor(crossings[k + 1]), kScreenWidth - 1.0);
            for (auto x = static_cast<int32_t>(from); x <= static_cast<int32_t>(to); ++x) plot(x, y, fill);
        }
    }
    const auto outline = static_cast<uint8_t>(graphics_state.color);
    for (int i = 0; i < n; ++i) draw_line(x_of(i), y_of(i), x_of(i + 1), y_of(i + 1), outline);
    active_page_drawn();
}
