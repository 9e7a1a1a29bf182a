// clock.h: the running clock of every puzzle and Slide 5's sum panel.
#pragma once

#include <cstdint>

#include "platform/runtime.h"

extern int16_t Bonus_time_min, Bonus_time_sec;  // the clock, also the solving time
extern uint16_t Current_time;                   // seconds of the time of day seen last
extern time_of_day timepr;
extern int16_t SCORE;                           // Slide 5's target sum

void Init_timer();
void Show_score(int16_t type, int16_t amount);
void Show_time(int16_t mode);
