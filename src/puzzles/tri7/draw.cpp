// draw.cpp: each triangle is drawn at its anchor, the top point of an
// upright one or the bottom point of an inverted one. The board's outline is
// nothing but the triangles' own black outlines.
#include "puzzles/tri7/draw.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/puzzles.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/shared.h"

int16_t I_loc_x, I_loc_y;

namespace {

void number(int16_t x, int16_t y, int16_t value) {
    char text[8];
    itoa(value, text, 10);
    outtextxy(x, y, text);
}

void fill(const int16_t (&points)[8], int16_t mode) {
    setcolor(kBlack);
    setfillstyle(SOLID_FILL, mode == kTriNormal ? kLightCyan : kBlue);
    fillpoly(4, points);
}

// The sets of bevel lines, each in its own colour: raised looks light on the
// upper left and dark on the lower right; pressed swaps them.
void bevel_upright(int16_t x, int16_t y, int16_t right, int16_t base, int16_t left) {
    setcolor(right);
    for (int16_t i = 0; i <= 3; ++i) line(x, y + 1 + i, x + 38 - i, y + 39);
    setcolor(base);
    for (int16_t i = 0; i <= 2; ++i) line(x - 38 + i, y + 39 - i, x + 38 - i, y + 39 - i);
    setcolor(left);
    for (int16_t i = 0; i <= 3; ++i) line(x, y + 1 + i, x - 38 + 2 * i, y + 39 - i);
}

void bevel_inverted(int16_t x, int16_t y, int16_t lower_left, int16_t lower_right, int16_t top) {
    setcolor(lower_left);
    for (int16_t i = 0; i <= 3; ++i) line(x, y - 1 - i, x - 38 + i, y - 39);
    setcolor(lower_right);
    for (int16_t i = 0; i <= 3; ++i) line(x, y - 1 - i, x + 38 - 2 * i, y - 39 + i);
    setcolor(top);
    line(x + 38, y - 39, x - 38, y - 39);
    line(x + 35, y - 38, x - 35, y - 38);
    line(x + 33, y - 37, x - 33, y - 37);
}

}  // namespace

void R_triangle(int16_t x, int16_t y, Tri_record& record, int16_t mode) {
    const int16_t points[] = {x, y, static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 40),
                              static_cast<int16_t>(x - 40), static_cast<int16_t>(y + 40), x, y};
    fill(points, mode);
    if (mode == kTriBlank) {
        I_loc_x = static_cast<int16_t>(x - 40);
        I_loc_y = y;
        getimage(I_loc_x, I_loc_y, static_cast<int16_t>(x + 40), static_cast<int16_t>(y + 60), Screenstore);
    }
    if (mode != kTriNormal) return;

    bevel_upright(x, y, kDarkBlue, kDarkBlue, kWhite);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kBlack);
    number(x, static_cast<int16_t>(y + 14), record.corner[0]);
    number(static_cast<int16_t>(x - 17), static_cast<int16_t>(y + 32), record.corner[1]);
    number(static_cast<int16_t>(x + 17), static_cast<int16_t>(y + 32), record.corner[2]);
}

void I_triangle(int16_t x, int16_t y, Tri_record& record, int16_t mode) {
    const int16_t points[] = {x, y, static_cast<int16_t>(x - 40), static_cast<int16_t>(y - 40),
                              static_cast<int16_t>(x + 40), static_cast<int16_t>(y - 40), x, y};
    fill(points, mode);
    if (mode == kTriBlank) {
        I_loc_x = static_cast<int16_t>(x - 40);
        I_loc_y = static_cast<int16_t>(y - 60);
        getimage(I_loc_x, I_loc_y, static_cast<int16_t>(x + 40), y, Screenstore);
    }
    if (mode != kTriNormal) return;

    bevel_inverted(x, y, kDarkBlue, kDarkBlue, kWhite);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kBlack);
    number(x, static_cast<int16_t>(y - 14), record.corner[1]);
    number(static_cast<int16_t>(x + 17), static_cast<int16_t>(y - 31), record.corner[2]);
    number(static_cast<int16_t>(x - 17), static_cast<int16_t>(y - 31), record.corner[0]);
}

void Shade_R_tri(int16_t x, int16_t y) { bevel_upright(x, y, kLightCyan, kWhite, kDarkBlue); }
void Shade_I_tri(int16_t x, int16_t y) { bevel_inverted(x, y, kLightCyan, kWhite, kDarkBlue); }

void tri_anchor(int16_t index, int16_t* x, int16_t* y) {
    int16_t row, place;
    tri_position(index, &row, &place);
    *x = static_cast<int16_t>(320 - 40 * row + 40 * place);
    *y = static_cast<int16_t>(place % 2 == 0 ? 10 + 40 * row : 50 + 40 * row);
}

void Draw_tri(int16_t index, int16_t mode) {
    const bool upright = tri_upright(index);
    int16_t x, y;
    tri_anchor(index, &x, &y);
    Tri_record& record = TRI[index];

    switch (mode) {
    case kTriPressed:
        if (upright)
            Shade_R_tri(x, y);
        else
            Shade_I_tri(x, y);
        break;
    case kTriTurned:
        // Drawn as the other orientation, inside the box that kTriBlank keeps.
        if (upright) {
            I_triangle(x, static_cast<int16_t>(y + 45), record, kTriNormal);
            Rotate_tri(index);
        } else {
            Rotate_tri(index);
            R_triangle(x, static_cast<int16_t>(y - 45), record, kTriNormal);
        }
        break;
    default:
        if (upright)
            R_triangle(x, y, record, mode);
        else
            I_triangle(x, y, record, mode);
        break;
    }
}

void Draw_tri_7() {
    cleardevice();
    // Page 1 is drawn while the blank page 0 shows, then page 0 while page 1
    // shows, so the finished board appears in one step.
    for (int16_t pass = 0; pass <= 1; ++pass) {
        setactivepage(static_cast<int16_t>(1 - pass));
        setvisualpage(pass);
        if (pass == 0) cleardevice();
        Make_Button(kButtonHelp);
        Make_Button(kButtonCheck);
        Make_Button(kButtonQuit);
        setcolor(kWhite);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
        outtextxy(500, 310, puzzle_of_game(3)->title);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        for (int16_t j = 0; j < kTriCount; ++j) Draw_tri(j, kTriNormal);
    }
    setvisualpage(0);
    // The clock lives on page 0 only; a turn copies it over to page 1.
    Init_timer();
    Show_time(2);
}
