// find.h: which triangle of the Tri 7 board lies under the mouse.
#pragma once

#include <cstdint>

// The triangle under (mse_xin, mse_yin), 0 to 48, or -1 off the board. The
// board's outline is outside; a point on an inner line goes to the row below,
// or to the triangle on the right of a line parallel to the left side, or on
// the left of one parallel to the right side.
int16_t Find_tri();
