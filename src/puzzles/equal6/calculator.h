// calculator.h: the pop-up calculator over the right of the Equal 6 screen.
// It shares no values with the puzzle.
#pragma once

#include <cstdint>

void Calculator();                 // opens, runs until switched off, restores the screen
void Draw_calc();
void Calc_display(int16_t flag);   // entry in black; 0 draws it in white, erasing it
