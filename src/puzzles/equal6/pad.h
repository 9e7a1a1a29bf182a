// pad.h: the number pad that fills one square, with the typed number shown
// live in the square.
#pragma once

#include <cstdint>

void Enter_pad(int16_t k);   // opens the pad for square k and closes it again
void Data_pad(int16_t k);    // the pad's own loop, between opening and closing
