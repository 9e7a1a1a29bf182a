// picture.cpp: the screen as pixels, and the sharp scaling of screenshots.
#include "hosts/common/picture/picture.h"

#include <algorithm>
#include <cmath>

#include "hosts/common/base/ega_colour.h"
#include "hosts/common/base/text_render.h"
#include "hosts/common/picture/scaler.h"

namespace {

// Turns the host's screen into 0x00RRGGBB pixels, from the text cells or from the visual page, and
// rescales such a picture for a screenshot. The blink phases depend on the clock value alone, so a
// caller can pass them to build_picture and use the matching change time to know when the text
// picture next differs.
uint32_t pack(Rgb c) { return static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b; }

// A VGA toggles blinking text every 32 frames and the cursor every 16, at 70 frames a second.
constexpr uint32_t kBlinkMs = 32 * 1000 / 70;
// Both periods are cut to whole milliseconds, 457 for text and 228 for the cursor, so their
// changes drift slowly apart.
constexpr uint32_t kCursorMs = 16 * 1000 / 70;

}  // namespace

bool showing_text(const HostScreen& screen) { return !*screen.graphics_mode; }

bool text_blink_phase(uint32_t real_ms) { return real_ms / kBlinkMs % 2 == 0; }
bool text_cursor_phase(uint32_t real_ms) { return real_ms / kCursorMs % 2 == 0; }
// The next multiple strictly after real_ms: 456 gives 457, and 457 gives 914.
uint32_t text_blink_change_after(uint32_t real_ms) { return (real_ms / kBlinkMs + 1) * kBlinkMs; }
uint32_t text_cursor_change_after(uint32_t real_ms) { return (real_ms / kCursorMs + 1) * kCursorMs; }

void build_picture(const HostScreen& screen, bool blink_on, bool cursor_on, ScreenImage* out) {
    uint32_t colours[16];
    if (showing_text(screen)) {
        for (int i = 0; i < 16; ++i) colours[i] = pack(ega_rgb(kTextModePalette[i]));
        out->width = kTextPixelWidth;
        out->height = kTextPixelHeight;
        // One buffer serves every call, so two threads must not build text pictures at the same
        // time.
        static uint8_t indices[kTextPixelWidth * kTextPixelHeight];
        render_text_console(screen.text_cells, blink_on, indices);
        const int column = *screen.cursor_column, row = *screen.cursor_row;
        // The range test also keeps the writes below inside `indices`.
        if (cursor_on && column >= 0 && column < kTextColumns && row >= 0 && row < kTextRows) {
            const uint8_t colour = (screen.text_cells[row * kTextColumns + column] >> 8) & 0x0F;
            for (int y = 14; y < 16; ++y)
                std::fill_n(indices + (row * 16 + y) * kTextPixelWidth + column * 8, 8, colour);
        }
        out->pixels.resize(static_cast<size_t>(out->width) * out->height);
        for (size_t i = 0; i < out->pixels.size(); ++i) out->pixels[i] = colours[indices[i]];
        return;
    }
    for (int i = 0; i < 16; ++i) colours[i] = pack(ega_rgb(screen.palette[i] & 63));
    out->width = kScreenWidth;
    out->height = kScreenHeight;
    out->pixels.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    const uint8_t* page = screen.pages[*screen.visual_page & 1];
    for (size_t i = 0; i < out->pixels.size(); ++i) out->pixels[i] = colours[page[i] & 15];
}

void sharp_scale(const ScreenImage& in, int dst_w, int dst_h, ScreenImage* out) {
    ScaleMap map;
    // Whole division gives the largest multiple that fits, 1 across and 2 down for 640x350 at
    // 1000x750. A result of 0 is raised to 1 by scale_map_build; `in` must not have a zero side.
    scale_map_build(&map, in.width, in.height, dst_w, dst_h, dst_w / in.width, dst_h / in.height);
    out->width = dst_w;
    out->height = dst_h;
    out->pixels.assign(static_cast<size_t>(dst_w) * dst_h, 0);
    scale_rect(map, in.pixels.data(), {0, 0, in.width, in.height}, out->pixels.data(), dst_w);
}
