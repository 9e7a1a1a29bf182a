// board.cpp: a solved board is built line by line so that every line sums to
// the target, then scrambled with the player's own moves, which keeps it
// solvable.
#include "puzzles/slide5/board.h"

#include <string>

#include "platform/inspect.h"
#include "platform/runtime.h"
#include "ui/clock.h"

int16_t N[kSlide5Size][kSlide5Size];
int16_t S[kSlide5Size][kSlide5Size];
Slide5Random slide5_random = rand16;

namespace {
std::string board_json(const int16_t (&board)[kSlide5Size][kSlide5Size]) {
    std::string out = "[";
    for (int c = 0; c < kSlide5Size; ++c) {
        if (c) out += ",";
        out += json_ints(board[c], kSlide5Size);
    }
    return out + "]";
}
}  // namespace

INSPECT("N", [] { return board_json(N); });
INSPECT("S", [] { return board_json(S); });

int16_t rnd(int16_t m) {
    // 32-bit product; C++ division truncates toward zero, as the runtime's did.
    const int32_t product = static_cast<int32_t>(slide5_random()) * m;
    return static_cast<int16_t>(product / 32768);
}

void Fill_number_array() {
    // Each line's free cells are drawn in order, the last one takes the
    // remainder; the offset leaves room for the cells still to come.
    const int16_t T = static_cast<int16_t>(20 + rnd(10));
    SCORE = T;
    int16_t s;

    // Column 0.
    N[0][0] = rnd(T - 4);
    s = N[0][0];
    N[0][1] = rnd(T - s - 3);
    s += N[0][1];
    N[0][2] = rnd(T - s - 2);
    s += N[0][2];
    N[0][3] = rnd(T - s);
    s += N[0][3];
    N[0][4] = T - s;

    // Row 0.
    s = N[0][0];
    N[1][0] = rnd(T - s - 3);
    s += N[1][0];
    N[2][0] = rnd(T - s - 2);
    s += N[2][0];
    N[3][0] = rnd(T - s);
    s += N[3][0];
    N[4][0] = T - s;

    // Column 1.
    s = N[1][0];
    N[1][1] = rnd(T - s - 3);
    s += N[1][1];
    N[1][2] = rnd(T - s - 2);
    s += N[1][2];
    N[1][3] = rnd(T - s);
    s += N[1][3];
    N[1][4] = T - s;

    // Row 1.
    s = N[0][1] + N[1][1];
    N[2][1] = rnd(T - s - 2);
    s += N[2][1];
    N[3][1] = rnd(T - s);
    s += N[3][1];
    N[4][1] = T - s;

    // Column 2.
    s = N[2][0] + N[2][1];
    N[2][2] = rnd(T - s - 2);
    s += N[2][2];
    N[2][3] = rnd(T - s);
    s += N[2][3];
    N[2][4] = T - s;

    // Row 2.
    s = N[0][2] + N[1][2] + N[2][2];
    N[3][2] = rnd(T - s);
    s += N[3][2];
    N[4][2] = T - s;

    // Column 3.
    s = N[3][0] + N[3][1] + N[3][2];
    N[3][3] = rnd(T - s);
    s += N[3][3];
    N[3][4] = T - s;

    // Row 3, then column 4; row 4 follows since the grid adds up to 5T.
    N[4][3] = T - (N[0][3] + N[1][3] + N[2][3] + N[3][3]);
    N[4][4] = T - (N[4][0] + N[4][1] + N[4][2] + N[4][3]);

    for (int c = 0; c < kSlide5Size; ++c)
        for (int r = 0; r < kSlide5Size; ++r) S[c][r] = N[c][r];

    // No test afterwards: a scramble may happen to leave every sum right.
    for (int round = 0; round < 3; ++round) {
        for (int16_t c = 0; c < kSlide5Size; ++c)
            for (int16_t k = rnd(5); k > 0; --k) shift_column_up(c);
        for (int16_t r = 0; r < kSlide5Size; ++r)
            for (int16_t k = rnd(5); k > 0; --k) shift_row_left(r);
    }
}

int16_t row_sum(int16_t r) {
    int16_t sum = 0;
    for (int c = 0; c < kSlide5Size; ++c) sum += N[c][r];
    return sum;
}

int16_t column_sum(int16_t c) {
    int16_t sum = 0;
    for (int r = 0; r < kSlide5Size; ++r) sum += N[c][r];
    return sum;
}

int16_t Check_sums() {
    for (int16_t c = 0; c < kSlide5Size; ++c)
        if (column_sum(c) != SCORE) return 0;
    for (int16_t r = 0; r < kSlide5Size; ++r)
        if (row_sum(r) != SCORE) return 0;
    return 1;
}

void shift_row_left(int16_t r) {
    const int16_t first = N[0][r];
    for (int c = 0; c < kSlide5Size - 1; ++c) N[c][r] = N[c + 1][r];
    N[kSlide5Size - 1][r] = first;
}

void shift_row_right(int16_t r) {
    const int16_t last = N[kSlide5Size - 1][r];
    for (int c = kSlide5Size - 1; c > 0; --c) N[c][r] = N[c - 1][r];
    N[0][r] = last;
}

void shift_column_up(int16_t c) {
    const int16_t top = N[c][0];
    for (int r = 0; r < kSlide5Size - 1; ++r) N[c][r] = N[c][r + 1];
    N[c][kSlide5Size - 1] = top;
}

void shift_column_down(int16_t c) {
    const int16_t bottom = N[c][kSlide5Size - 1];
    for (int r = kSlide5Size - 1; r > 0; --r) N[c][r] = N[c][r - 1];
    N[c][0] = bottom;
}
