// start_time.h: a start chosen by the player, YYYY-MM-DDTHH:MM:SS (the
// runner's --time, the page's ?time=), read the same way everywhere so the
// same start gives the same game.
#pragma once

#include <cstdint>

// Every field in its range; seconds since 1970, on a clock with no time
// zone. False, and *seconds untouched, for anything else.
bool parse_start_time(const char* text, int64_t* seconds);
