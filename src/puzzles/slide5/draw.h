// draw.h: the Slide 5 screen: the grid, its numbers and the ten line sums.
#pragma once

#include <cstdint>

void Draw_slide_5_screen();        // the whole screen from N and SCORE
void Show_sums();                  // the ten line sums of N, current colour
void Show_number(int16_t c, int16_t r);  // N[c][r] at its cell, current colour
void show_numbers();               // all 25 cells, current colour
