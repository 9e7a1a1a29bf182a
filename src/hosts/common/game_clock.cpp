// game_clock.cpp: the game's time, and the real time it is kept in step with.
#include "hosts/common/game_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;
uint32_t game_now = 0;
int64_t start_seconds = 0;
double rate = 1;
double rated_ms = 0;              // the rated clock when the rate was last set
Clock::time_point rated_since;    // and when that was

enum class Span { None, Delay, Sleep };
Span span = Span::None;
uint32_t span_game = 0;     // the game time the delay or sleep began at
double span_real = 0;       // the real time a delay began at
uint32_t span_cap = 0;      // no stamp lies past this

}  // namespace

void game_clock_start() {
    rated_since = Clock::now();
    rated_ms = 0;
    rate = 1;
    start_seconds = static_cast<int64_t>(std::time(nullptr));
    game_now = 0;
    span = Span::None;
}

uint32_t game_ms() { return game_now; }

double real_ms_exact() {
    return rated_ms + rate * std::chrono::duration<double, std::milli>(Clock::now() - rated_since).count();
}

uint32_t real_ms() { return static_cast<uint32_t>(real_ms_exact()); }

void game_clock_poll() { ++game_now; }

void game_clock_delay_begin(uint32_t ms) {
    span = Span::Delay;
    span_game = game_now;
    span_real = real_ms_exact();
    span_cap = game_now + ms;
}

void game_clock_delay_end() {
    game_now = span_cap;
    span = Span::None;
}

void game_clock_sleep_begin(uint32_t cap) {
    span = Span::Sleep;
    span_game = game_now;
    span_cap = std::max(cap, game_now);
}

void game_clock_sleep_end(bool events_came, uint32_t last_arrival) {
    game_now = events_came ? std::clamp(last_arrival, span_game, span_cap) : game_clock_stamp();
    span = Span::None;
}

uint32_t game_clock_stamp() {
    switch (span) {
    case Span::Delay: {
        const double elapsed = std::max(0.0, real_ms_exact() - span_real);
        return static_cast<uint32_t>(std::min<double>(span_game + elapsed, span_cap));
    }
    case Span::Sleep: return std::clamp(real_ms(), span_game, span_cap);
    case Span::None: break;
    }
    return game_now;
}

int64_t game_start_seconds() { return start_seconds; }

void game_clock_set_start_seconds(int64_t seconds) { start_seconds = seconds; }

void game_clock_set_rate(double new_rate) {
    rated_ms = real_ms_exact();
    rated_since = Clock::now();
    rate = new_rate;
}

double game_clock_rate() { return rate; }
