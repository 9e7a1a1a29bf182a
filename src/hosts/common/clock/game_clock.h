// game_clock.h: the time the game sees. It moves as the headless runner's
// virtual time does, 1 ms for each poll and the length of each delay, and
// the host keeps it in step with the real clock: a poll that finds the game
// ahead waits for the real clock, and a poll that sleeps for the player lets
// it jump to the real time at which it woke. So a recorded session replays in
// the runner poll for poll, and every event is stamped with the game time at
// which it arrived.
//
// Both clocks count milliseconds in 32 bits and roll over after 49.7 days;
// compare their times with ms_before, never with <.
#pragma once

#include <cstdint>

// Real milliseconds from any fixed start.
using RealTimeSource = double (*)();

// Where real time comes from: the system's steady clock, or the source
// given (nullptr: the steady clock again). Takes effect at the next start.
void game_clock_use(RealTimeSource source);

// Both clocks start at 0; the game's calendar starts at the system's now.
void game_clock_start();
// A calendar start chosen by the player (the page's ?time=, the runner's
// --time), read on a clock with no time zone, so the same start gives the
// same game everywhere.
void game_clock_fix_calendar(int64_t start_seconds);

uint32_t game_ms();            // the game's milliseconds since start
uint32_t real_ms();            // real milliseconds since start
double real_ms_exact();

// True when time a comes before time b, across a rollover too (they must
// lie within 24 days of each other).
inline bool ms_before(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }
// Milliseconds from now until t; 0 once t has come.
inline uint32_t ms_until(uint32_t now, uint32_t t) { return ms_before(now, t) ? t - now : 0; }

void game_clock_poll();        // one poll: 1 ms

// A delay of ms: events that arrive during it are stamped with the game time
// they arrived at, within the delay; at the end the clock has moved by ms.
void game_clock_delay_begin(uint32_t ms);
void game_clock_delay_end();

// A poll's sleep for the player, which ends at `cap` game time at the latest
// (kHostNoDeadline: none). Meanwhile events are stamped with the real time
// (never before the game clock, never past cap). At the end the clock jumps
// to the stamp of the last event that came, so the poll hands it over at the
// very time it arrived, as a replay of it does; with none, to the time of
// waking.
void game_clock_sleep_begin(uint32_t cap);
void game_clock_sleep_end(bool events_came, uint32_t last_arrival);

// The game time of an event arriving now.
uint32_t game_clock_stamp();

// The calendar second at start; the game's calendar is it plus game_ms.
int64_t game_start_seconds();
bool game_calendar_fixed();
// A replay may run faster than real time or stand still (rate 0): the real
// clock the game is kept in step with then runs at that rate.
void game_clock_set_rate(double rate);
double game_clock_rate();
// The game ran ahead unseen (a race up to its hand-over): the real clock
// goes on from the game's time now, as if that had taken no time.
void game_clock_real_from_game();
