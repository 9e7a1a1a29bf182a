// grid.h: the Equal 6 puzzle: operators, the player's grid, the border values
// and the hidden solution; the generator and the evaluation of one line.
// Draws nothing.
#pragma once

#include <cstdint>

// Square k lies in column k / 3 and row k % 3: squares 0, 1, 2 are the left
// column, 0, 3, 6 the top row.
inline constexpr int kSquares = 9;
inline constexpr int kLines = 6;
inline constexpr int32_t kEmpty = -1;  // a square the player has not filled ("?")

enum : int32_t { kPlus = 0, kMinus = 1, kTimes = 2 };

// 2c, 2c+1: column c, upper then lower; 6+2r, 6+2r+1: row r, left then right.
extern int32_t OPERAND[12];
extern int32_t EQUIDATA[kSquares];    // the player's grid, kEmpty or 0..100
extern int32_t EQUIRESULT[kLines];    // columns 0..2, then rows 0..2
extern int32_t EQUISTORE[kSquares];   // the generated solution

// The squares and operators of each line, in the order of EQUIRESULT.
struct EqualLine {
    int16_t a, b, c, op1, op2;
};
extern const EqualLine kEqualLines[kLines];

// Where the generator takes its draws, 0..32767; rand16 in the game.
using Equal6Random = int16_t (*)();
extern Equal6Random equal6_random;

void Init_equals();  // a new puzzle; every square left empty
// The line a op1 b op2 c from EQUIDATA and OPERAND; x binds first.
int32_t Procf(int16_t a, int16_t b, int16_t c, int16_t op1, int16_t op2);
// 1 when all six lines of EQUIDATA give their border values; stops at the first wrong one.
int16_t lines_match();
