// save_score.h: recording a new best time after a solved puzzle.
#pragma once

// Ranks 100 x Bonus_time_min + Bonus_time_sec in column Game of hi_score. A
// time that earns a place clears the page, asks for the name and saves the
// table; any other time changes nothing and draws nothing.
void Save_score();
