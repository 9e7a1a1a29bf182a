// splash_picture.cpp: VORTELAN.PCX, the picture start-up shows for three
// seconds and the menu is then drawn over. Drawn with the game's own fonts on
// page 0 of the PC, then read back a pixel at a time.
#include "splash_picture.h"

#include "platform/graphics.h"

namespace {

constexpr int16_t kInk = 15;
constexpr int16_t kMotifTop = 118;
constexpr int16_t kMotifSize = 84;

void text(int16_t x, int16_t y, int16_t font, int16_t size, const char* s) {
    settextstyle(font, HORIZ_DIR, size);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    outtextxy(x, y, s);
}

// Slide 5: a 5 by 5 board of numbers with the arrows that shift its rows.
void slide_motif(int16_t cx) {
    static const char* const kDigits = "3185246907531864209715398";
    const int16_t cell = 16, left = cx - 40, top = kMotifTop;
    for (int16_t i = 0; i <= 5; ++i) {
        line(left, top + i * cell, left + 5 * cell, top + i * cell);
        line(left + i * cell, top, left + i * cell, top + 5 * cell);
    }
    for (int16_t r = 0; r < 5; ++r)
        for (int16_t c = 0; c < 5; ++c) {
            const char digit[2] = {kDigits[r * 5 + c], '\0'};
            text(left + c * cell + 8, top + r * cell + 4, DEFAULT_FONT, 1, digit);
        }
    const char right[2] = {26, '\0'}, up[2] = {24, '\0'};
    text(left - 10, top + 2 * cell + 4, DEFAULT_FONT, 1, right);
    text(left + 2 * cell + 8, top + 5 * cell + 4, DEFAULT_FONT, 1, up);
}

// Equal 6: three rows of three squares joined by their signs.
void equal_motif(int16_t cx) {
    static const char* const kAcross = "+-xx+-";
    static const char* const kDown = "-x++-x";
    const int16_t box = 18, step = 30, left = cx - 39, top = kMotifTop + 2;
    for (int16_t r = 0; r < 3; ++r)
        for (int16_t c = 0; c < 3; ++c) {
            const int16_t x = left + c * step, y = top + r * step;
            rectangle(x, y, x + box, y + box);
            if (c < 2) {
                const char sign[2] = {kAcross[r * 2 + c], '\0'};
                text(x + box + 6, y + 6, DEFAULT_FONT, 1, sign);
            }
            if (r < 2) {
                const char sign[2] = {kDown[c * 2 + r], '\0'};
                text(x + box / 2 + 1, y + box + 2, DEFAULT_FONT, 1, sign);
            }
        }
}

// Tri 7: the big triangle cut into 49 small ones, seven rows of them.
void tri_motif(int16_t cx) {
    const int16_t rows = 7, half = 48, top = kMotifTop, bottom = kMotifTop + kMotifSize - 2;
    const int16_t height = bottom - top;
    for (int16_t i = 0; i <= rows; ++i) {
        const int16_t y = top + height * i / rows, reach = half * i / rows;
        line(cx - reach, y, cx + reach, y);
        // From each base point, one line up to either side of the triangle.
        const int16_t bx = cx - half + 2 * half * i / rows;
        line(bx, bottom, cx - half + half * i / rows, top + height * (rows - i) / rows);
        line(bx, bottom, cx + half * i / rows, top + height * i / rows);
    }
}

}  // namespace

Bitmap draw_splash() {
    int16_t driver = VGA, mode = VGAMED;
    registerbgidriver(EGAVGA_driver);
    registerbgifont(triplex_font);
    initgraph(&driver, &mode, "");
    setactivepage(0);
    cleardevice();
    setcolor(kInk);

    rectangle(0, 0, kSplashWidth - 1, kSplashHeight - 1);
    rectangle(4, 4, kSplashWidth - 5, kSplashHeight - 5);
    // The name as large as the frame allows.
    int16_t size = 6;
    for (; size > 1; --size) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
        if (textwidth("Quibbex II") <= kSplashWidth - 60) break;
    }
    text(kSplashWidth / 2, 16, TRIPLEX_FONT, size, "Quibbex II");
    text(kSplashWidth / 2, 88, DEFAULT_FONT, 1, "three puzzles against the clock");

    // Each motif leans towards its puzzle's column of the menu drawn later.
    const int16_t centres[3] = {64, 200, 336};
    slide_motif(centres[0]);
    equal_motif(centres[1]);
    tri_motif(centres[2]);
    const char* const names[3] = {"Slide 5", "Equals 6", "Tri 7"};
    for (int i = 0; i < 3; ++i) text(centres[i], kMotifTop + kMotifSize + 14, TRIPLEX_FONT, 2, names[i]);

    line(40, 254, kSplashWidth - 41, 254);
    text(kSplashWidth / 2, 266, DEFAULT_FONT, 1, "version 1.1");

    Bitmap picture(kSplashWidth, kSplashHeight);
    for (int16_t y = 0; y < kSplashHeight; ++y)
        for (int16_t x = 0; x < kSplashWidth; ++x) picture.set(x, y, getpixel(x, y) != 0);
    return picture;
}
