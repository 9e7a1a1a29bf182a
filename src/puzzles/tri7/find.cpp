// find.cpp: the board's sides lie on x + y = 330 and x - y = 310; counting
// the lines parallel to each side that separate the point from it gives the
// triangle without testing any of them.
#include "puzzles/tri7/find.h"

#include "puzzles/tri7/board.h"
#include "ui/mouse.h"

int16_t Find_tri() {
    const int32_t x = mse_xin, y = mse_yin;
    if (y <= 10 || y >= 290 || x <= 330 - y || x >= y + 310) return -1;

    int16_t row = 0;
    while (row < 6 && y >= 50 + 40 * row) ++row;
    int16_t left = 0;
    while (left < 6 && x + y >= 410 + 80 * left) ++left;
    int16_t right = 0;
    while (right < 6 && x - y <= 230 - 80 * right) ++right;

    if (left + right == row) return tri_index(row, static_cast<int16_t>(2 * left));
    if (left + right == row - 1) return tri_index(row, static_cast<int16_t>(2 * left + 1));
    return -1;
}
