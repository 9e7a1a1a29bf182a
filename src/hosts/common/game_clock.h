// game_clock.h: the time the game sees. It moves as the headless runner's
// virtual time does, 1 ms for each poll and the length of each delay, and
// the host keeps it in step with the real clock: a poll that finds the game
// ahead waits for the real clock, and a poll that sleeps for the player lets
// it jump to the real time at which it woke. So a recorded session replays in
// the runner poll for poll, and every event is stamped with the game time at
// which it arrived.
#pragma once

#include <cstdint>

void game_clock_start();

uint32_t game_ms();            // the game's milliseconds since start
uint32_t real_ms();            // real milliseconds since start
double real_ms_exact();

void game_clock_poll();        // one poll: 1 ms

// A delay of ms: events that arrive during it are stamped with the game time
// they arrived at, within the delay; at the end the clock has moved by ms.
void game_clock_delay_begin(uint32_t ms);
void game_clock_delay_end();

// A poll's sleep for the player, which ends at `cap` game time at the
// latest. Meanwhile events are stamped with the real time (never before the
// game clock, never past cap). At the end the clock jumps to the stamp of
// the last event that came, so the poll hands it over at the very time it
// arrived, as a replay of it does; with none, to the time of waking.
void game_clock_sleep_begin(uint32_t cap);
void game_clock_sleep_end(bool events_came, uint32_t last_arrival);

// The game time of an event arriving now.
uint32_t game_clock_stamp();

// The calendar second at start; the game's calendar is it plus game_ms.
int64_t game_start_seconds();
// A replay starts at its recording's second, and may run faster than real
// time or stand still (rate 0): the "real" clock the game is kept in step
// with then runs at that rate.
void game_clock_set_start_seconds(int64_t seconds);
void game_clock_set_rate(double rate);
double game_clock_rate();
