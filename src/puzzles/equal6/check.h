// check.h: the test of the player's grid, the drawing of one square's
// content, and the message box with its waits.
#pragma once

#include <cstdint>

enum : int16_t { kCorrectText = 0, kWrongText = 1, kGiveUpText = 2 };

// 1 when all six lines give their border values, after "Correct !!" and its blink.
int16_t Check_equals();
// Square k's content in the current colour: "?" when empty. A value above
// 100 is lowered to 100 first, in the grid as well.
void Show_number(int16_t k);
// 0 "Correct !!" and the blink; 1 "Numbers are not correct"; 2 the solution
// and "Click to continue...". Types 1 and 2 wait for a click or a key, and
// leave that key in the keyboard buffer.
void Equitext(int16_t type);
