// hi_score.cpp: placeholder until the save file lands.
#include "scores/hi_score.h"

Place hi_score[kPlaces];

int16_t Load() { return 1; }
void Save() {}
void Reset_empty_table() {}
