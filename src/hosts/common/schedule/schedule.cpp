// schedule.cpp: host.h for every windowed game, on the back end of its
// window system.
//
// Time: the game sees the game clock (1 ms a poll, a delay its length) and
// the host keeps it in step with the real clock. A poll that finds nothing
// new sleeps as long as the PC allows: until the next event, or until the
// second the game last read turns. It wakes for nothing else but a frame to
// show, and the game clock jumps to the real time it woke at. A poll that may
// not sleep still waits while the game clock is ahead of the real one, so a
// game polling in a tight loop runs at real speed. A delay is as long in real
// time as asked. The screen is shown when it changed, at most once a display
// frame and always before a wait. After the window closed nothing waits.
//
// Every time here is a 32-bit millisecond count that rolls over; times are
// compared with ms_before and waits are lengths from now.
#include "hosts/common/schedule/schedule.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "hosts/common/clock/frame.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/feed/race.h"
#include "hosts/common/feed/replay_feed.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/common/schedule/race_run.h"
#include "hosts/common/session/session.h"
#include "platform/host.h"
#include "platform/host_local_time.h"

namespace {

// Set by the PC during static initialisation, so it must need no constructor.
const HostScreen* screen = nullptr;

constexpr uint32_t kForever = kBackendForever;
// A busy game may run this far ahead of the real clock before a poll waits
// for it, so a burst of polls costs one wake-up, not one each. It is more
// than a game settling into its wait runs ahead (kHostSettlingPolls, and a
// few polls to draw), so the clock's new second is drawn, shown and slept
// on in the one wake-up of its turn.
constexpr uint32_t kLeadMs = kHostSettlingPolls + 4;

bool graphics_seen = false;
bool input_polled = false;
double last_pump_ms = -1000;
bool stdout_used = false;
char stdout_last = '\n';
bool frame_held = false;   // a changed screen waits for its display frame

void pump_if_due() {
    const double now = real_ms_exact();
    if (now - last_pump_ms >= 1.0) {
        backend_pump();
        last_pump_ms = now;
    }
}

// Shows the screen when it changed and a frame is due. Returns how long from
// now a wait may last, at most `longest`, before something on show must be
// drawn.
uint32_t show(uint32_t now, uint32_t longest) {
    frame_held = false;
    if (!backend_is_open() || input_closed()) return longest;
    if (*screen->graphics_mode) {
        graphics_seen = true;
        backend_show_pointer(*screen->mouse_visible);
    }
    uint32_t next_change;
    if (frame_dirty(*screen, now, &next_change)) {
        const uint32_t due = frame_due_ms();
        if (!ms_before(now, due)) {
            if (backend_present(*screen, now)) {
                frame_shown(now);
                session_mark("frame");
            }
            frame_dirty(*screen, now, &next_change);
        } else {
            longest = std::min(longest, due - now);
            frame_held = true;
        }
    }
    return next_change == UINT32_MAX ? longest : std::min(longest, ms_until(now, next_change));
}

// Waits for the window system up to `timeout` ms (kForever: no limit). A
// wait that ends at a frame held back is for that frame, not the player.
void wait_for(uint32_t timeout, bool for_player) {
    if (timeout > 0) backend_wait(timeout, for_player && !frame_held);
    last_pump_ms = real_ms_exact();
}

}  // namespace

const HostScreen* schedule_screen() { return screen; }
bool schedule_farewell_on_show() { return screen && graphics_seen && !*screen->graphics_mode; }
bool schedule_stdout_line_open() { return stdout_used && stdout_last != '\n'; }

void schedule_farewell(bool for_good) {
    input_discard();
    backend_show_pointer(true);
    frame_damaged();
    const uint32_t presses = input_presses();
    while (backend_is_open() && !input_closed() && (for_good || input_presses() == presses)) {
        wait_for(show(real_ms(), kForever), true);
        input_discard();
    }
}

void host_attach(const HostScreen* attached) { screen = attached; }

int host_mouse_buttons() { return 3; }

void host_notice(const HostNotice& notice) {
    race_notice(notice);
    session_notice(notice);
}
bool host_far_memory(uint32_t) { return true; }

size_t host_poll(HostPoll kind, HostWait wait, HostEvent* out, size_t max) {
    if (race_run_unseen()) return race_run_poll(kind, wait, out, max);
    const uint32_t asked_at = game_ms();  // the time the PC's wait was reckoned at
    game_clock_poll();
    replay_feed(game_ms());
    if (replay_just_ended(game_ms())) backend_replay_over();
    pump_if_due();
    if (kind == HostPoll::Input && !input_polled) {
        input_polled = true;
        session_mark("input");
    }
    const uint32_t now = real_ms();
    show(now, kForever);
    if (!input_closed() && !input_pending() && !key_pointer_holding()) {
        // A replay wakes for its next event as for the player's.
        const uint32_t deadline = std::min(wait.deadline_ms, replay_next_ms());
        const bool no_deadline = deadline == kHostNoDeadline;
        if (wait.may_wait && (no_deadline || ms_before(game_ms(), deadline))) {
            // Game and real time count from the same start, so the deadline
            // is a real time too.
            game_clock_sleep_begin(deadline);
            while (!input_pending() && !input_closed()) {
                const uint32_t at = real_ms();
                if (!no_deadline && !ms_before(at, deadline)) break;
                wait_for(show(at, no_deadline ? kForever : deadline - at), true);
            }
            game_clock_sleep_end(input_pending(), input_last_arrival());
            replay_feed(game_ms());
        } else if (ms_before(now + kLeadMs, game_ms())) {
            wait_for(show(now, game_ms() - now), false);
        }
    }
    size_t count = input_take(out, max);
    // A replay's events are the game's already; the player's keys are not.
    if (!replay_on()) {
        count = key_pointer_hand_over(*screen, wait, asked_at, out, count, max);
        if (key_pointer_changed()) {
            frame_damaged();  // the focus mark moved
            const KeyPointerFocus focus = key_pointer_focus(*screen);
            if (focus.on) backend_place_pointer(focus.target.x, focus.target.y);
        }
    }
    session_events(out, count);
    return count;
}

// The pause lasts ms of real time, whatever the game clock's lag behind
// the real one; the game clock moves on by exactly ms.
void host_delay(uint32_t ms) {
    if (race_run_watching()) return race_run_delay(ms);
    const uint32_t start = real_ms();
    game_clock_delay_begin(ms);
    while (true) {
        backend_pump();
        const uint32_t now = real_ms(), passed = now - start;
        if (input_closed() || passed >= ms) break;
        wait_for(show(now, ms - passed), false);
    }
    game_clock_delay_end();
    last_pump_ms = real_ms_exact();
}

uint32_t host_ticks_ms() { return game_ms(); }

HostLocalTime host_local_time() {
    return calendar_time(host_calendar_seconds(), static_cast<int>(game_ms() % 1000), game_calendar_fixed());
}

int64_t host_calendar_seconds() { return game_start_seconds() + game_ms() / 1000; }

void host_warp_pointer(int x, int y) { backend_warp(x, y); }

// Start-up failure messages: always on standard output, whatever else shows them.
void host_write_stdout(const char* text) {
    std::fflush(stdout);
    size_t left = std::char_traits<char>::length(text);
    if (left == 0) return;
    stdout_used = true;
    stdout_last = text[left - 1];
    backend_write_stdout(text);
}

void host_exit(int status) { session_end(status); }
