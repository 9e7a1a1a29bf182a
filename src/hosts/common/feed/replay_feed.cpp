// replay_feed.cpp: the recording's events, handed over as time reaches them.
#include "hosts/common/feed/replay_feed.h"

#include "hosts/common/clock/game_clock.h"
#include "hosts/common/input/input_queue.h"

namespace {

std::vector<HostEvent> recorded;
size_t next_event = 0;
uint32_t recording_end_ms = 0;
bool on = false;
bool ended = false;

}  // namespace

void replay_start(ReplayStart replay) {
    game_clock_fix_calendar(replay.start_seconds);
    recorded = std::move(replay.events);
    next_event = 0;
    recording_end_ms = replay.end_ms;
    on = true;
    ended = false;
    input_replaying();
}

bool replay_on() { return on; }

void replay_feed(uint32_t now) {
    while (on && next_event < recorded.size() && recorded[next_event].at_ms <= now)
        input_recorded(recorded[next_event++]);
}

// After the last event the game is still woken at the recording's end, so
// that the end is seen even by a game asleep for the player.
uint32_t replay_next_ms() {
    if (!on || ended) return kReplayNone;
    return next_event < recorded.size() ? recorded[next_event].at_ms : recording_end_ms;
}

void replay_stop() { on = false; }

bool replay_just_ended(uint32_t now) {
    if (!on || ended || next_event < recorded.size() || now < recording_end_ms) return false;
    ended = true;
    return true;
}

bool replay_ended_with_game() {
    if (!on || ended) return false;
    ended = true;
    return true;
}
