// board.h: the Tri 7 board: 49 small triangles with a number at each corner,
// its generator, the turn of one triangle's numbers and the solved test.
// Draws nothing.
#pragma once

#include <cstdint>

inline constexpr int kTriCount = 49;
inline constexpr int kTriRows = 7;
inline constexpr int kSharedPoints = 33;

// Rows r = 0 (top) to 6 hold 2r + 1 triangles at places p = 0 to 2r; even
// places point up, odd ones down. Index = 49 - (r + 1)^2 + p, so the bottom
// row comes first. Corner slots: upright 0 top, 1 lower left, 2 lower right;
// inverted 0 upper left, 1 bottom, 2 upper right.
struct Tri_record {
    int16_t corner[3];
    int16_t turns;  // single turns since the board was made, modulo 3
};
extern Tri_record TRI[kTriCount];

// Where the generator takes its draws, 0..32767; rand16 in the game.
using Tri7Random = int16_t (*)();
extern Tri7Random tri7_random;

// A corner point: horizontal line L = 0 (apex) to 7 (base), place c = 0 to L.
struct TriPoint {
    int16_t line, place;
};
// The 33 points where corners of two or more triangles meet, in the order
// they are drawn and checked: up the left edge, along the base, up the right
// edge, then the inner points line by line from the top.
extern const TriPoint kTriSharedPoints[kSharedPoints];

void tri_position(int16_t index, int16_t* row, int16_t* place);
int16_t tri_index(int16_t row, int16_t place);
bool tri_upright(int16_t index);
TriPoint tri_corner_point(int16_t index, int16_t slot);

void Init_tri();              // a new solved board, scrambled; sets every turns
void Rotate_tri(int16_t index);  // numbers one corner on; turns untouched
int16_t Check_tri();          // 1 when the corners agree at all 33 shared points
