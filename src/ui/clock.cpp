// clock.cpp: placeholder until the clock lands.
#include "ui/clock.h"

int16_t Bonus_time_min, Bonus_time_sec;
uint16_t Current_time;
time_of_day timepr;
int16_t SCORE;

void Init_timer() {}
void Show_score(int16_t, int16_t) {}
void Show_time(int16_t) {}
