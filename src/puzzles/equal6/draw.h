// draw.h: the Equal 6 screen: squares, signs, border values, buttons, clock.
#pragma once

#include <cstdint>

void Draw_equal_6();   // the whole screen from the grid arrays; starts the clock
void show_puzzle_buttons();   // "Help", "Check", "Quit", "Calculator"
void hide_puzzle_buttons();   // erased while the pad or the calculator is open
