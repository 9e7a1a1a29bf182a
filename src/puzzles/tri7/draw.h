// draw.h: the Tri 7 screen on both display pages, and one triangle in each
// of the looks a turn needs.
#pragma once

#include <cstdint>

#include "puzzles/tri7/board.h"

// Draw_tri modes.
enum : int16_t {
    kTriNormal = 0,   // filled, bevelled, numbered
    kTriBlank = 2,    // background inside the black outline, then its box captured
    kTriTurned = 3,   // a sixth of a turn on, as the other orientation; turns the record once
    kTriPressed = 4,  // the bevel only, in swapped colours
};

// Top left of the box last captured into Screenstore by kTriBlank.
extern int16_t I_loc_x, I_loc_y;

// Clears and draws page 1, then page 0, shows page 0 and starts the clock.
void Draw_tri_7();
void Draw_tri(int16_t index, int16_t mode);
// Where triangle `index` is drawn from: an upright one's top point, an
// inverted one's bottom point. Each side is 80 pixels across, 40 high.
void tri_anchor(int16_t index, int16_t* x, int16_t* y);
// Upright: top point at (x, y); inverted: bottom point at (x, y). Mode 0 or 2.
void R_triangle(int16_t x, int16_t y, Tri_record& record, int16_t mode);
void I_triangle(int16_t x, int16_t y, Tri_record& record, int16_t mode);
void Shade_R_tri(int16_t x, int16_t y);
void Shade_I_tri(int16_t x, int16_t y);
