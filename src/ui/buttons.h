// buttons.h: the table of every clickable control, and how a button looks
// and acts when pressed.
#pragma once

#include <cstdint>

inline constexpr int kButtonCount = 90;

// The indices of the table, the game's own numbers, by the screen that shows
// them. A block of buttons is its first index plus a row, column or digit.
enum ButtonId : int16_t {
    // Every puzzle's screen.
    kButtonHelp = 2,
    kButtonCheck = 3,
    kButtonQuit = 4,
    kButtonCalculator = 8,  // Equal 6

    // The opening menu.
    kButtonInstructions = 21,
    kButtonMenuQuit = 22,
    kButtonSlide5 = 23,
    kButtonEquals6 = 24,
    kButtonTri7 = 25,

    // Slide 5's arrows: + row 0..4 or + column 0..4.
    kButtonRowLeft = 30,
    kButtonRowRight = 35,
    kButtonColumnUp = 40,
    kButtonColumnDown = 45,
    kButtonLastArrow = 49,

    // Equal 6's number pad: + digit 0..9.
    kButtonPadDigit = 50,
    kButtonPadDelete = 60,
    kButtonPadEnter = 61,

    // Equal 6's calculator: + digit 0..9, then its keys.
    kButtonCalcDigit = 70,
    kButtonCalcBack = 80,
    kButtonCalcPlus = 81,
    kButtonCalcMinus = 82,
    kButtonCalcTimes = 83,
    kButtonCalcDivide = 84,
    kButtonCalcEquals = 85,
    kButtonCalcOff = 86,
};

extern int16_t Button[kButtonCount][5];    // x1, y1, x2, y2, unused
extern char Button_name[kButtonCount][20];
extern int16_t S5Xpos, S5Ypos;             // top left of the Slide 5 grid

void Button_data();
void Make_Button(int16_t index);
void Hide_Button(int16_t index);
int16_t Check_button(int16_t index);       // index on a hit (after release), else 0
void Button_move(int16_t index);
