// game_clock.h: the time the game sees. It moves as the headless runner's
// virtual time does, 1 ms for each poll and the length of each delay, and
// the host keeps it in step with the real clock by waiting when the game is
// ahead and not waiting while it is behind. So a recorded session replays in
// the runner poll for poll, with the same time at every poll.
#pragma once

#include <cstdint>

void game_clock_start();

uint32_t game_ms();            // the game's milliseconds since start
uint32_t real_ms();            // real milliseconds since start
double real_ms_exact();

void game_clock_poll();        // one poll: 1 ms
void game_clock_delay(uint32_t ms);

// The calendar second at start; the game's calendar is it plus game_ms.
int64_t game_start_seconds();
