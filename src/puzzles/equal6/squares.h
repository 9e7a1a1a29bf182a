// squares.h: where Equal 6's nine squares take a click.
#pragma once

#include <cstdint>

// The square whose inside holds (x, y), or -1; its outline does not count.
int16_t square_at(int16_t x, int16_t y);
// The inside of square k, its edges excluded as square_at excludes them.
void square_inside(int16_t k, int16_t* x1, int16_t* y1, int16_t* x2, int16_t* y2);
