// game_clock.cpp: the game's time, and the real time it is kept in step with.
#include "hosts/common/clock/game_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "platform/host.h"

namespace {

double steady_ms() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

RealTimeSource source = steady_ms;
uint32_t game_now = 0;
int64_t start_seconds = 0;
bool calendar_fixed = false;
double rate = 1;
double rated_ms = 0;      // the rated clock when the rate was last set
double rated_since = 0;   // and the source's time then

// A delay or a sleep, counted from the game time it began at, so that a
// rollover of either clock meanwhile changes nothing.
enum class Span { None, Delay, Sleep };
Span span = Span::None;
uint32_t span_game = 0;     // the game time it began at
uint32_t span_length = 0;   // no stamp lies further past span_game
double span_real = 0;       // the real time a delay began at

// Game time of a point `elapsed` ms of real time into the span.
uint32_t within_span(int64_t elapsed) {
    return span_game + static_cast<uint32_t>(std::clamp<int64_t>(elapsed, 0, span_length));
}

}  // namespace

void game_clock_use(RealTimeSource chosen) { source = chosen ? chosen : steady_ms; }

void game_clock_start() {
    rated_since = source();
    rated_ms = 0;
    rate = 1;
    start_seconds = static_cast<int64_t>(std::time(nullptr));
    calendar_fixed = false;
    game_now = 0;
    span = Span::None;
}

void game_clock_fix_calendar(int64_t seconds) {
    start_seconds = seconds;
    calendar_fixed = true;
}

uint32_t game_ms() { return game_now; }

double real_ms_exact() { return rated_ms + rate * (source() - rated_since); }

// Through 64 bits, so the real clock rolls over as the game's does.
uint32_t real_ms() { return static_cast<uint32_t>(static_cast<int64_t>(real_ms_exact())); }

void game_clock_poll() { ++game_now; }

void game_clock_delay_begin(uint32_t ms) {
    span = Span::Delay;
    span_game = game_now;
    span_length = ms;
    span_real = real_ms_exact();
}

void game_clock_delay_end() {
    game_now = span_game + span_length;
    span = Span::None;
}

void game_clock_sleep_begin(uint32_t cap) {
    span = Span::Sleep;
    span_game = game_now;
    span_length = cap == kHostNoDeadline ? UINT32_MAX : ms_until(game_now, cap);
}

void game_clock_sleep_end(bool events_came, uint32_t last_arrival) {
    game_now = events_came ? within_span(static_cast<int32_t>(last_arrival - span_game)) : game_clock_stamp();
    span = Span::None;
}

uint32_t game_clock_stamp() {
    switch (span) {
    case Span::Delay: return within_span(static_cast<int64_t>(real_ms_exact() - span_real));
    case Span::Sleep: return within_span(static_cast<int32_t>(real_ms() - span_game));
    case Span::None: break;
    }
    return game_now;
}

int64_t game_start_seconds() { return start_seconds; }
bool game_calendar_fixed() { return calendar_fixed; }

void game_clock_set_rate(double new_rate) {
    rated_ms = real_ms_exact();
    rated_since = source();
    rate = new_rate;
}

double game_clock_rate() { return rate; }

void game_clock_real_from_game() {
    rated_ms = game_now;
    rated_since = source();
}
