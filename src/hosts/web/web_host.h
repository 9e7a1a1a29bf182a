// web_host.h: what the page's entry tells the browser host before the game
// starts.
#pragma once

#include <cstdint>

// The calendar second at start. A fixed start (the page's ?time=) is read as
// the runner's --time is, on a clock with no time zone, so the same start
// gives the same game in both.
void web_host_start(int64_t start_seconds, bool fixed_time);
