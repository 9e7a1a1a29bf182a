// draw.cpp: the Slide 5 screen. Numbers and sums are erased by drawing the
// same text again in the colour beneath it, so each must be redrawn exactly
// where and as it was drawn.
#include "puzzles/slide5/draw.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/puzzles.h"
#include "puzzles/slide5/board.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/colours.h"

namespace {
// Draws the Slide 5 board from N, with each line's sum at both of its ends, and gives the play
// loop the pieces it repaints after a move. Numbers take the current colour, and those in the
// cells the current justification too, so callers set these first. Values are read from N at the
// moment of drawing, so old numbers and sums must be painted out before N changes.
constexpr int16_t kCellWidth = 40, kCellHeight = 30;

void show_value(int16_t x, int16_t y, int16_t value) {
    // Room for the longest 16-bit value, "-32768", and its terminator.
    char text[8];
    itoa(value, text, 10);
    outtextxy(x, y, text);
}
}  // namespace

// Aims at the middle of the cell, so it needs centred text: column 2, row 1 is written at S5Xpos +
// 100, S5Ypos + 45.
void Show_number(int16_t c, int16_t r) {
    show_value(static_cast<int16_t>(S5Xpos + kCellWidth * c + kCellWidth / 2),
               static_cast<int16_t>(S5Ypos + kCellHeight * r + kCellHeight / 2), N[c][r]);
}

void show_numbers() {
    for (int16_t c = 0; c < kSlide5Size; ++c)
        for (int16_t r = 0; r < kSlide5Size; ++r) Show_number(c, r);
}

void Show_sums() {
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    for (int16_t r = 0; r < kSlide5Size; ++r) {
        const int16_t y = static_cast<int16_t>(S5Ypos + kCellHeight * r + kCellHeight / 2);
        // The grid is 200 wide and 150 high, so -20 and +220 lie equally far outside its sides, as
        // -15 and +165 do above and below.
        show_value(static_cast<int16_t>(S5Xpos - 20), y, row_sum(r));
        show_value(static_cast<int16_t>(S5Xpos + 220), y, row_sum(r));
    }
    for (int16_t c = 0; c < kSlide5Size; ++c) {
        const int16_t x = static_cast<int16_t>(S5Xpos + kCellWidth * c + kCellWidth / 2);
        show_value(x, static_cast<int16_t>(S5Ypos - 15), column_sum(c));
        show_value(x, static_cast<int16_t>(S5Ypos + 165), column_sum(c));
    }
}

void Draw_slide_5_screen() {
    cleardevice();

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kWhite);
    outtextxy(500, 305, puzzle_of_game(1)->title);

    // Back to the small font before any number is drawn, since later repaints set no font and must
    // match these glyphs.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setfillstyle(SOLID_FILL, kWhite);
    setcolor(kBlack);
    settextjustify(CENTER_TEXT, CENTER_TEXT);

    // White cells with black outlines; neighbours share their outline.
    for (int16_t c = 0; c < kSlide5Size; ++c) {
        for (int16_t r = 0; r < kSlide5Size; ++r) {
            const int16_t x = static_cast<int16_t>(S5Xpos + kCellWidth * c);
            const int16_t y = static_cast<int16_t>(S5Ypos + kCellHeight * r);
            // Five points, the first repeated to close the outline.
            const int16_t cell[] = {x,
                                    y,
                                    static_cast<int16_t>(x + kCellWidth),
                                    y,
                                    static_cast<int16_t>(x + kCellWidth),
                                    static_cast<int16_t>(y + kCellHeight),
                                    x,
                                    static_cast<int16_t>(y + kCellHeight),
                                    x,
                                    y};
            // The fill comes before the number, which it would otherwise cover; black serves both
            // outline and digits.
            fillpoly(5, cell);
            Show_number(c, r);
        }
    }

    setcolor(kLightCyan);
    Show_sums();

    Make_Button(kButtonHelp);
    Make_Button(kButtonCheck);
    Make_Button(kButtonQuit);
    for (int16_t b = kButtonRowLeft; b <= kButtonLastArrow; ++b) Make_Button(b);

    // Leaves the 8x8 font at size 1, which the rest of the game uses.
    Show_score(0, 0);
}
