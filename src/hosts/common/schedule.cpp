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
#include "hosts/common/schedule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "hosts/common/frame.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/input_queue.h"
#include "hosts/common/local_time.h"
#include "hosts/common/record.h"
#include "hosts/common/replay_feed.h"
#include "hosts/common/session.h"
#include "hosts/common/shots.h"
#include "hosts/common/trace.h"
#include "hosts/common/utf8_path.h"
#include "platform/host.h"

namespace {

// Set by the PC during static initialisation, so it must need no constructor.
const HostScreen* screen = nullptr;

constexpr uint32_t kForever = UINT32_MAX;
// A busy game may run this far ahead of the real clock before a poll waits
// for it, so a burst of polls costs one wake-up, not one each.
constexpr uint32_t kLeadMs = 10;

HostOptions options;
bool graphics_seen = false;
bool input_polled = false;
bool ending = false;
double last_pump_ms = -1000;
bool stdout_used = false;
char stdout_last = '\n';

void pump_if_due() {
    const double now = real_ms_exact();
    if (now - last_pump_ms >= 1.0) {
        backend_pump();
        last_pump_ms = now;
    }
}

// Shows the screen when it changed and a frame is due. Returns the real time
// until which a wait may last before something on show must be drawn.
uint32_t show(uint32_t now, uint32_t until) {
    if (!backend_is_open() || input_closed()) return until;
    if (*screen->graphics_mode) {
        graphics_seen = true;
        backend_show_pointer(*screen->mouse_visible);
    }
    uint32_t next_change;
    if (frame_dirty(*screen, now, &next_change)) {
        const uint32_t due = frame_due_ms();
        if (now >= due) {
            if (backend_present(frame_picture(*screen, now))) {
                frame_shown(now);
                trace_mark("frame");
            }
            frame_dirty(*screen, now, &next_change);
        } else {
            until = std::min(until, due);
        }
    }
    return std::min(until, next_change);
}

// Waits for input until the real time `until` (kForever: no time limit).
void wait_until(uint32_t until) {
    const uint32_t now = real_ms();
    if (until == kForever)
        backend_wait(kBackendForever);
    else if (until > now)
        backend_wait(until - now);
    last_pump_ms = real_ms_exact();
}

void farewell_wait() {
    input_discard();
    backend_show_pointer(true);
    frame_damaged();
    const uint32_t presses = input_presses();
    while (!input_closed() && input_presses() == presses) {
        const uint32_t now = real_ms();
        wait_until(show(now, kForever));
        input_discard();
    }
}

}  // namespace

void session_start(const HostOptions& chosen) { options = chosen; }

void host_screenshot() {
    if (!screen) return;
    std::string written, error;
    if (take_screenshots(*screen, &written, &error))
        std::fprintf(stderr, "quibbex: screenshot: %s\n", written.c_str());
    else
        std::fprintf(stderr, "quibbex: screenshot failed: %s\n", error.c_str());
}

void session_end(int status) {
    if (ending) std::_Exit(status);
    ending = true;
    record_finish(game_ms());
    if (!options.shot_path.empty() && screen) {
        std::string error;
        if (!write_raw_shot(*screen, options.shot_path, &error))
            std::fprintf(stderr, "quibbex: cannot write %s: %s\n", options.shot_path.c_str(), error.c_str());
    }
    const bool farewell = screen && graphics_seen && !*screen->graphics_mode;
    if (screen) backend_print_end(*screen, farewell, stdout_used && stdout_last != '\n');
    if (farewell && backend_is_open() && !input_closed()) farewell_wait();
    backend_shut();
    trace_close();
    if (!options.replay_folder.empty()) {
        std::error_code error;
        std::filesystem::current_path(path_of_utf8(options.start_dir), error);
        std::filesystem::remove_all(path_of_utf8(options.replay_folder), error);
    }
    std::fflush(nullptr);
    std::exit(status);
}

void host_attach(const HostScreen* attached) { screen = attached; }

bool host_open_display() { return backend_open(options.display); }
int host_mouse_buttons() { return 3; }
bool host_far_memory(uint32_t) { return true; }

size_t host_poll(HostPoll kind, HostWait wait, HostEvent* out, size_t max) {
    game_clock_poll();
    replay_feed(game_ms());
    if (replay_just_ended(game_ms()))
        std::fprintf(stderr, "quibbex: the recording has been played to its end\n");
    pump_if_due();
    if (kind == HostPoll::Input && !input_polled) {
        input_polled = true;
        trace_mark("input");
    }
    const uint32_t now = real_ms();
    show(now, kForever);
    if (!input_closed() && !input_pending()) {
        // A replay wakes for its next event as for the player's.
        const uint32_t deadline = std::min(wait.deadline_ms, replay_next_ms());
        if (wait.may_wait && deadline != game_ms() && (deadline == kHostNoDeadline || deadline > game_ms())) {
            // Game and real time count from the same start, so the deadline
            // is a real time too.
            game_clock_sleep_begin(deadline);
            while (!input_pending() && !input_closed()) {
                const uint32_t at = real_ms();
                if (deadline != kHostNoDeadline && at >= deadline) break;
                wait_until(show(at, deadline == kHostNoDeadline ? kForever : deadline));
            }
            game_clock_sleep_end(input_pending(), input_last_arrival());
            replay_feed(game_ms());
        } else if (game_ms() > now + kLeadMs) {
            wait_until(show(now, game_ms()));
        }
    }
    const size_t count = input_take(out, max);
    record_events(out, count);
    return count;
}

// The pause lasts ms of real time, whatever the game clock's lag behind
// the real one; the game clock moves on by exactly ms.
void host_delay(uint32_t ms) {
    const uint32_t end = real_ms() + ms;
    game_clock_delay_begin(ms);
    while (true) {
        backend_pump();
        const uint32_t now = real_ms();
        if (input_closed() || now >= end) break;
        wait_until(show(now, end));
    }
    game_clock_delay_end();
    last_pump_ms = real_ms_exact();
}

uint32_t host_ticks_ms() { return game_ms(); }

HostLocalTime host_local_time() {
    const std::time_t t = static_cast<std::time_t>(host_calendar_seconds());
    std::tm tm{};
    // A replay keeps the runner's calendar, which takes its start as UTC.
    if (replay_on())
        utc_time_of(t, &tm);
    else
        local_time_of(t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(game_ms() % 1000 / 10), static_cast<int>(game_ms() % 1000)};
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
