// graphics_text.cpp: text in the 8x8 bitmap font and the stroked triplex
// font, with the three justifications on both axes.
//
// Every string is laid out in a box that the justification places: left puts
// the box's left column on x, right ends it just before x (x - width), centre
// starts it at x - width / 2; top, bottom and centre do the same on y with the
// height. So text drawn at the same point always takes the same pixels, and
// drawing it again in the colour beneath erases it without a trace.
#include <algorithm>
#include <cstring>

#include "fonts.h"
#include "graphics.h"
#include "graphics_internal.h"
#include "stroke_font.h"
#include "words_shown.h"

namespace {

// The triplex font is drawn at 5 * size / 12 pixels per design unit across
// and 5 * size / 16 down: three quarters, about the height of the 640x350
// screen's pixels against their width on a 4:3 monitor, so the letters keep
// their drawn proportions. Capitals stand 13 pixels tall at size 2 (the
// puzzle titles) and 39 at size 6 (the menu's "Quibbex  II", 485 pixels
// wide), a title that fills the band above the menu's buttons. The pen covers
// one design unit (3 by 2 pixels at size 6, 1 by 1 at size 2), which closes
// the gaps between the font's three parallel strokes into a solid weight.
constexpr int32_t kAcrossPerSize = 20;  // numerators over kScaleDenominator
constexpr int32_t kDownPerSize = 15;
constexpr int32_t kScaleDenominator = 48;

// v design units at this size, rounded to the nearest pixel.
int32_t units_to_pixels(int64_t v, int32_t per_size) {
    const int64_t num = 2 * v * per_size * graphics_state.size + kScaleDenominator;
    const int64_t den = 2 * kScaleDenominator;
    return static_cast<int32_t>(num >= 0 ? num / den : -((-num + den - 1) / den));
}

const StrokeGlyph* stroke_glyph(unsigned char ch) {
    if (ch < kStrokeFirstChar || ch > kStrokeLastChar) return nullptr;  // drawn as nothing
    return &kTriplexGlyphs[ch - kStrokeFirstChar];
}

int64_t stroke_advance_units(const char* text) {
    int64_t units = 0;
    for (const char* p = text; *p; ++p)
        if (const StrokeGlyph* g = stroke_glyph(static_cast<unsigned char>(*p))) units += g->right - g->left;
    return units;
}

int32_t width_of(const char* text) {
    if (graphics_state.font == TRIPLEX_FONT)
        return units_to_pixels(stroke_advance_units(text), kAcrossPerSize);
    return static_cast<int32_t>(std::min<size_t>(std::strlen(text), INT16_MAX)) * 8 * graphics_state.size;
}

int32_t height_of() {
    if (graphics_state.font == TRIPLEX_FONT)
        return units_to_pixels(kStrokeBaseline - kStrokeCapTop, kDownPerSize);
    return 8 * graphics_state.size;
}

int32_t box_start(int32_t at, int32_t extent, int16_t justification, int16_t far_end) {
    if (justification == CENTER_TEXT) return at - extent / 2;
    return justification == far_end ? at - extent : at;
}

void draw_bitmap_text(int32_t left, int32_t top, const char* text, uint8_t color) {
    const int32_t size = graphics_state.size;
    for (const char* p = text; *p; ++p, left += 8 * size) {
        const uint8_t* rows = kFont8x8[static_cast<unsigned char>(*p)];
        for (int32_t row = 0; row < 8; ++row)
            for (int32_t column = 0; column < 8; ++column)
                if (rows[row] & (0x80 >> column))
                    for (int32_t dy = 0; dy < size; ++dy)
                        for (int32_t dx = 0; dx < size; ++dx)
                            plot(left + column * size + dx, top + row * size + dy, color);
    }
}

void draw_stroke_text(int32_t left, int32_t top, const char* text, uint8_t color) {
    const int32_t pen_width = std::max<int32_t>(1, units_to_pixels(1, kAcrossPerSize));
    const int32_t pen_height = std::max<int32_t>(1, units_to_pixels(1, kDownPerSize));
    const int32_t baseline = top + height_of();
    int64_t pen = 0;  // design units from the box's left edge
    for (const char* p = text; *p; ++p) {
        const StrokeGlyph* g = stroke_glyph(static_cast<unsigned char>(*p));
        if (g == nullptr) continue;
        bool have_last = false;
        int32_t last_x = 0, last_y = 0;
        for (int i = 0; i < g->count; ++i) {
            const StrokePoint& point = kTriplexPoints[g->first + i];
            if (point.x == kStrokePenUp) {
                have_last = false;
                continue;
            }
            const int32_t x = left + units_to_pixels(pen + point.x - g->left, kAcrossPerSize);
            const int32_t y = baseline + units_to_pixels(point.y - kStrokeBaseline, kDownPerSize);
            const bool lone_dot =
                !have_last && (i + 1 == g->count || kTriplexPoints[g->first + i + 1].x == kStrokePenUp);
            if (have_last || lone_dot)
                for (int32_t h = 0; h < pen_height; ++h)
                    for (int32_t w = 0; w < pen_width; ++w)
                        draw_line((have_last ? last_x : x) + w, (have_last ? last_y : y) + h, x + w, y + h, color);
            last_x = x;
            last_y = y;
            have_last = true;
        }
        pen += g->right - g->left;
    }
}

int16_t clamp16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

// Sizes run from 1 to 10; an unknown font is the bitmap font. Text is always
// drawn horizontally.
void settextstyle(int16_t font, int16_t direction, int16_t size) {
    graphics_state.font = font == TRIPLEX_FONT ? TRIPLEX_FONT : DEFAULT_FONT;
    graphics_state.direction = direction;
    graphics_state.size = std::clamp<int16_t>(size, 1, 10);
}

// A justification outside 0 to 2 leaves both as they were.
void settextjustify(int16_t horizontal, int16_t vertical) {
    if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) return;
    graphics_state.horizontal = horizontal;
    graphics_state.vertical = vertical;
}

void outtextxy(int16_t x, int16_t y, const char* text) {
    if (text == nullptr || *text == '\0') return;
    const int32_t left = box_start(x, width_of(text), graphics_state.horizontal, RIGHT_TEXT);
    const int32_t top = box_start(y, height_of(), graphics_state.vertical, BOTTOM_TEXT);
    const auto color = static_cast<uint8_t>(graphics_state.color);
    if (graphics_state.font == TRIPLEX_FONT)
        draw_stroke_text(left, top, text, color);
    else
        draw_bitmap_text(left, top, text, color);
    if (color != 0) words_shown_add(text);
    active_page_drawn();
}

int16_t textwidth(const char* text) { return text == nullptr ? 0 : clamp16(width_of(text)); }
int16_t textheight(const char*) { return clamp16(height_of()); }
