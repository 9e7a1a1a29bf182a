// buttons.cpp: placeholder until the button table lands.
#include "ui/buttons.h"

int16_t Button[kButtonCount][5];
char Button_name[kButtonCount][20];
int16_t S5Xpos = 220, S5Ypos = 90;

void Button_data() {}
void Make_Button(int16_t) {}
void Hide_Button(int16_t) {}
int16_t Check_button(int16_t) { return 0; }
void Button_move(int16_t) {}
