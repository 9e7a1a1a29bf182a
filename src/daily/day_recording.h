// day_recording.h: a day's deal as a recording every host races (race.h):
// the date's start (day.h) on an empty table with no splash, and a click on
// the puzzle's button of the menu, and nothing else. Its race hands over at
// that deal, so the player's answer is an ordinary recording of the date's
// deal, which --verify names as the day's.
#pragma once

#include <cstdint>
#include <string>

// (x, y): the middle of the puzzle's button on the menu, as the game places it.
std::string day_recording(int32_t day, int x, int y);
