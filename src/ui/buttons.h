// buttons.h: the table of every clickable control, and how a button looks
// and acts when pressed.
#pragma once

#include <cstdint>

inline constexpr int kButtonCount = 90;

extern int16_t Button[kButtonCount][5];    // x1, y1, x2, y2, unused
extern char Button_name[kButtonCount][20];
extern int16_t S5Xpos, S5Ypos;             // top left of the Slide 5 grid

void Button_data();
void Make_Button(int16_t index);
void Hide_Button(int16_t index);
int16_t Check_button(int16_t index);       // index on a hit (after release), else 0
void Button_move(int16_t index);
