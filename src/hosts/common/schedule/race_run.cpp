// race_run.cpp: the unseen run up to a race's hand-over, and the hand-over.
#include "hosts/common/schedule/race_run.h"

#include <algorithm>

#include "hosts/common/clock/frame.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/feed/race.h"
#include "hosts/common/feed/replay_feed.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/schedule/schedule.h"
#include "hosts/common/session/session.h"
#include "recordings/record.h"

namespace {

// The window system is still looked at now and then, so that a close is seen.
constexpr double kPumpEveryMs = 20;
double last_pump = 0;
// As the runner takes the game to wait for a player who will not come.
constexpr int kWaitingPolls = 10;
bool recording_over = false;
bool reading = false;  // only read to its end: no race
int waiting_polls = 0;

void pump_now_and_then() {
    const double now = real_ms_exact();
    if (now - last_pump < kPumpEveryMs) return;
    last_pump = now;
    backend_pump();
}

// The recording stops; what it still held back is dropped, the player's
// input counts from now, and the picture is drawn afresh. The answer's
// header names the deal.
void hand_over() {
    record_hand_over(race_game(), race_code());
    replay_stop();
    input_discard();
    input_live();
    input_pointer_forget();
    game_clock_real_from_game();
    frame_damaged();
}

}  // namespace

void race_run_start(int puzzle) {
    race_watch(puzzle);
    last_pump = real_ms_exact();
    recording_over = false;
    waiting_polls = 0;
}

void race_run_read_start() {
    reading = true;
    last_pump = real_ms_exact();
    recording_over = false;
    waiting_polls = 0;
}

bool race_run_watching() { return reading || race_watching(); }

bool race_run_unseen() {
    if (reading) return true;
    if (!race_watching()) return false;
    if (!race_hand_over_now()) return true;
    hand_over();
    return false;
}

size_t race_run_poll(HostPoll kind, HostWait wait, HostEvent* out, size_t max) {
    game_clock_poll();
    replay_feed(game_ms());
    if (replay_just_ended(game_ms())) recording_over = true;
    // Only a look for the player counts, as in the runner: a game at its
    // puzzle also reads the time of day between its looks.
    if (recording_over && kind == HostPoll::Input) {
        waiting_polls = wait.may_wait && !input_pending() ? waiting_polls + 1 : 0;
        if (waiting_polls >= kWaitingPolls && reading) session_read_over();
        if (waiting_polls >= kWaitingPolls) session_no_race(race_missing());
    }
    pump_now_and_then();
    const size_t count = input_take(out, max);
    session_events(out, count);
    return count;
}

void race_run_bound_answer(size_t count, uint32_t now) {
    if (!race_handed_over() || !record_on() || record_room_for(count, now)) return;
    record_finish(std::min<uint32_t>(now, kRecordingMaxMs));
    session_answer_full();
}

void race_run_delay(uint32_t ms) {
    game_clock_delay_begin(ms);
    game_clock_delay_end();
    pump_now_and_then();
}
