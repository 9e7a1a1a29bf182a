// day_race.h: a day's deal played as a race is (race.h) on every host that
// keeps a history of the days (daily/history_file.h): which puzzle, the
// farewell's words, and the player's result written to the history.
#pragma once

#include <cstdint>
#include <string>

// The player's own date now, by the local clock (-1 outside the range).
int32_t day_today();
// The puzzle to play of the date: `asked` (1..3), or with 0 the first the
// history has no result of that date for (Slide 5 when all have one).
// Loads the history from the current folder first.
int day_race_puzzle(int32_t day, int asked);
// As the race starts (after race_farewell_start): the farewell speaks of the
// day. Played again, the deal is practice, and the history is not touched.
void day_race_start(int32_t day, int game, int32_t today);
// Whether a day's deal is being played (day_race_start).
bool day_race_on();
// Once the race's result is known (the farewell, the end of the program):
// the result written to the history, once; the figures then as they are.
void day_race_save();
// "days played 3 · in a row 2 · best Slide 5 00:58", the history's figures
// for the puzzle played, as the farewell and the terminal say them.
std::string day_race_figures();
// The day's result and the figures in one line for a terminal:
// "2027-01-04 Slide 5 deal 2A7F-3494-EDEE: 01:12 · days played 3 · ...".
std::string day_race_summary();
