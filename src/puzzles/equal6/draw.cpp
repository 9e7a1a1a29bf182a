// draw.cpp: the Equal 6 screen. Everything but the title is in the 8x8 font,
// centred on its position, so a square's content can be erased by drawing it
// again in the background colour.
#include "puzzles/equal6/draw.h"

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/equal6/check.h"
#include "puzzles/equal6/grid.h"
#include "puzzles/puzzles.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/colours.h"

namespace {

constexpr int16_t kPuzzleButtons[] = {kButtonHelp, kButtonCheck, kButtonQuit, kButtonCalculator};

// Init_equals draws each operator from 0 to 2, so whatever is neither plus nor minus is
// multiplication.
const char* sign_of(int32_t op) { return op == kPlus ? "+" : op == kMinus ? "-" : "x"; }

// Twelve characters hold the longest 32-bit value, -2147483648, with its terminating zero.
void show_value(int16_t x, int16_t y, int32_t value) {
    char text[12];
    ltoa(value, text, 10);
    outtextxy(x, y, text);
}

}  // namespace

void show_puzzle_buttons() {
    for (int16_t b : kPuzzleButtons) Make_Button(b);
}

void hide_puzzle_buttons() {
    for (int16_t b : kPuzzleButtons) Hide_Button(b);
}

void Draw_equal_6() {
    cleardevice();
    // Show_number sets no justification of its own, so the squares' contents depend on this one.
    settextjustify(CENTER_TEXT, CENTER_TEXT);

    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    setcolor(kWhite);
    outtextxy(470, 300, puzzle_of_game(2)->title);

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(kLightCyan);
    for (int16_t r = 0; r < 3; ++r)
        for (int16_t c = 0; c < 3; ++c)
            rectangle(static_cast<int16_t>(50 + 110 * c), static_cast<int16_t>(30 + 60 * r),
                      static_cast<int16_t>(120 + 110 * c), static_cast<int16_t>(50 + 60 * r));
    line(50, 200, 380, 200);
    line(380, 30, 380, 200);
    // EQUIRESULT holds the three column values first, then the three row values, in the order of
    // kEqualLines.
    for (int16_t c = 0; c < 3; ++c) show_value(static_cast<int16_t>(85 + 110 * c), 220, EQUIRESULT[c]);
    for (int16_t r = 0; r < 3; ++r) show_value(425, static_cast<int16_t>(40 + 60 * r), EQUIRESULT[3 + r]);

    setcolor(kWhite);
    // Squares are numbered down the columns: k = 5 is column 1, row 2, centred at (195, 160).
    for (int16_t k = 0; k < kSquares; ++k) Show_number(k);
    // OPERAND[0..5] are the column signs, two to a column, each midway between the squares it
    // joins.
    for (int16_t c = 0; c < 3; ++c)
        for (int16_t j = 0; j < 2; ++j)
            outtextxy(static_cast<int16_t>(85 + 110 * c), static_cast<int16_t>(70 + 60 * j),
                      sign_of(OPERAND[2 * c + j]));
    // OPERAND[6..11] are the row signs: r = 1, j = 1 takes OPERAND[9] and puts it at (250, 100),
    // between squares 4 and 7.
    for (int16_t r = 0; r < 3; ++r)
        for (int16_t j = 0; j < 2; ++j)
            outtextxy(static_cast<int16_t>(140 + 110 * j), static_cast<int16_t>(40 + 60 * r),
                      sign_of(OPERAND[6 + 2 * r + j]));

    show_puzzle_buttons();
    Init_timer();
    Show_time(2);
}
