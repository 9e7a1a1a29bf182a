// game_clock.cpp: the game's time, and the real time it is kept in step with.
#include "game_clock.h"

#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point start_time;
uint32_t game_now = 0;
int64_t start_seconds = 0;

}  // namespace

void game_clock_start() {
    start_time = Clock::now();
    start_seconds = static_cast<int64_t>(std::time(nullptr));
    game_now = 0;
}

uint32_t game_ms() { return game_now; }

double real_ms_exact() {
    return std::chrono::duration<double, std::milli>(Clock::now() - start_time).count();
}

uint32_t real_ms() { return static_cast<uint32_t>(real_ms_exact()); }

void game_clock_poll() { ++game_now; }
void game_clock_delay(uint32_t ms) { game_now += ms; }

int64_t game_start_seconds() { return start_seconds; }
