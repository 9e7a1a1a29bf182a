// calc.h: the pop-up calculator's arithmetic, one decimal place, values in
// tenths (12.5 is 125). Draws nothing.
#pragma once

#include <cstdint>

extern int32_t entry;   // the value on the display
extern int32_t result;  // the first operand kept for "="

// What lives only while the calculator is open.
struct CalcState {
    int16_t pending = 0;      // 0 +, 1 -, 2 x, 3 division: what "=" applies
    bool new_number = false;  // the next digit starts a new number
};

void calc_reset(CalcState& state);  // entry, result 0; addition pending; flag clear
void calc_digit(int16_t digit, CalcState& state);
void calc_back();                   // drops the tenths and the last digit of the integer part
void calc_operator(int16_t op, CalcState& state);
void calc_equals(CalcState& state);
