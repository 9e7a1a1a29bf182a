// squares.cpp: the squares' boxes, with square k in column k / 3, row k % 3
// (grid.h).
#include "puzzles/equal6/squares.h"

#include "puzzles/equal6/grid.h"

// Maps a point to the square whose inside holds it, and a square to that inside; both functions
// spell out the same 70 by 20 boxes, 110 apart across and 60 down, so a change to one needs the
// other.
int16_t square_at(int16_t x, int16_t y) {
    for (int16_t r = 0; r < 3; ++r)
        for (int16_t c = 0; c < 3; ++c)
            if (x > 50 + 110 * c && x < 120 + 110 * c && y > 30 + 60 * r && y < 50 + 60 * r)
                return static_cast<int16_t>(3 * c + r);
    return -1;
}

// Square 5 is column 1, row 2, giving x 161..229 and y 151..169.
void square_inside(int16_t k, int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2) {
    const int16_t c = static_cast<int16_t>(k / 3), r = static_cast<int16_t>(k % 3);
    *x1 = static_cast<int16_t>(51 + 110 * c);
    *x2 = static_cast<int16_t>(119 + 110 * c);
    *y1 = static_cast<int16_t>(31 + 60 * r);
    *y2 = static_cast<int16_t>(49 + 60 * r);
}
