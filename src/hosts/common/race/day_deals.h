// day_deals.h: a day's deal (daily/day.h) as every host plays it: the
// recording of its start, and the code of the board it deals, read from the
// game itself without playing (shell/first_deal.h).
#pragma once

#include <cstdint>
#include <string>

// The recording of the date's start up to `game`'s (1..3) deal.
std::string day_recording_of(int32_t day, int game);
// The code of `game`'s deal of the date. It deals into the game's globals:
// asked only while no game runs (before it, or after it has ended).
std::string day_deal_code(int32_t day, int game);
