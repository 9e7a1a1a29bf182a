// board.h: the Slide 5 board, its generator, the four cyclic shifts and the
// success test. Draws nothing.
#pragma once

#include <cstdint>

inline constexpr int kSlide5Size = 5;

// N[c][r]: column c (0 left), row r (0 top); stored column after column.
extern int16_t N[kSlide5Size][kSlide5Size];
// The board as generated, before scrambling: shown when the player gives up.
extern int16_t S[kSlide5Size][kSlide5Size];
// The target sum, SCORE, lives with the sum panel (ui/clock.h).

// Where the board takes its random draws, 0..32767; rand16 in the game.
using Slide5Random = int16_t (*)();
extern Slide5Random slide5_random;

// One draw scaled to m: 0..m-1 for m > 0, 0 for m = 0, m+1..0 for m < 0.
int16_t rnd(int16_t m);

void Fill_number_array();     // sets SCORE, S and a scrambled N
int16_t Check_sums();         // 1 when all five columns, then all five rows, sum to SCORE

int16_t row_sum(int16_t r);
int16_t column_sum(int16_t c);

// One-cell cyclic moves of a whole line.
void shift_row_left(int16_t r);
void shift_row_right(int16_t r);
void shift_column_up(int16_t c);
void shift_column_down(int16_t c);
