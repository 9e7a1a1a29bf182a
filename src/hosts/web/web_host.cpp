// web_host.cpp: the browser page as a back end of the common schedule
// (schedule.h), which keeps the game's time, frames and waits as on the
// desktop.
//
// The game runs on the page's main thread; ASYNCIFY lets its blocking loops
// give the thread back to the browser. A wait is a promise of the page's
// (host.js): one for the player ends at the next event, one for time alone at
// its end, and a busy game yields now and then so the page stays alive.
//
// Input comes as it arrives (web_input.cpp), frames at the page's animation
// frames (web_render.h), and the best times, which live in /save and which
// the page keeps in IndexedDB, are stored as soon as QBX.SAV is replaced
// (web_saves.h).
#include <emscripten.h>

#include <cstdio>

#include "hosts/common/clock/frame.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/feed/replay_feed.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/race/day_race.h"
#include "hosts/common/schedule/race_run.h"
#include "hosts/common/schedule/schedule.h"
#include "hosts/common/session/session.h"
#include "platform/host.h"
#include "recordings/record.h"
#include "web_host.h"
#include "web_render.h"
#include "web_saves.h"

namespace {

// A game busy for this long in real time yields once, so that the page
// draws and takes input meanwhile.
constexpr double kYieldEveryMs = 12;

double last_yield_ms = 0;
int pointer_shown = -1;   // as the page was last told
bool verifying = false;  // the recording runs only to be read (--verify)
bool at_menu = false;    // the opening menu is on show
bool solved = false;     // a puzzle has been solved

}  // namespace

// The page's side (web/host.js); `Module.qbxHost` is the page's host object.
EM_ASYNC_JS(void, js_wait, (double timeout_ms, int for_player), {
    await Module.qbxHost.wait(timeout_ms, for_player != 0);
});
EM_ASYNC_JS(void, js_sleep, (double ms), { await Module.qbxHost.sleep(ms); });
EM_JS(void, js_show_pointer, (int shown), { Module.qbxHost.showPointer(shown != 0); });
EM_JS(void, js_ended, (int status), { Module.qbxHost.ended(status); });
EM_JS(void, js_replay_ended, (), { Module.qbxHost.replayEnded(); });
EM_JS(void, js_verified, (), { Module.qbxHost.verified(); });

namespace {

void resumed() { last_yield_ms = real_ms_exact(); }

// A span of the game's real clock in the page's milliseconds: a replay may
// run faster, or stand still (-1: until something wakes the game).
double wall_ms(double ms) {
    const double rate = game_clock_rate();
    return rate <= 0 ? -1.0 : ms / rate;
}

}  // namespace

void web_host_start() {
    saves_start();
    frame_set_interval(0);
    resumed();
}

// The page is open from the start, and stays so.
bool backend_open(const DisplayOptions&) { return true; }
bool backend_is_open() { return true; }
bool host_open_display() { return backend_open({}); }

// A game that has been busy a while gives the page a moment.
void backend_pump() {
    if (real_ms_exact() - last_yield_ms >= kYieldEveryMs) {
        js_sleep(0);
        resumed();
    }
    saves_store_if_changed(false);
}

void backend_wait(uint32_t timeout_ms, bool for_player) {
    if (for_player) saves_store_if_changed(true);
    js_wait(timeout_ms == kBackendForever ? -1.0 : wall_ms(timeout_ms), for_player ? 1 : 0);
    resumed();
}

// Drawn at the page's animation frame (web_render.cpp).
bool backend_present(const HostScreen&, uint32_t) {
    render_request_frame();
    return false;
}

void backend_show_pointer(bool shown) {
    if (pointer_shown == static_cast<int>(shown)) return;
    pointer_shown = shown;
    js_show_pointer(shown);
}

// The page cannot move the system pointer; the game learns where it really
// is at the next move, as under Wayland.
void backend_warp(int, int) {}
void backend_place_pointer(int, int) {}

void backend_write_stdout(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// The game is recorded as it is played, for "Share this game"; the page
// keeps no trace.
void session_events(const HostEvent* events, size_t count) {
    race_run_bound_answer(count, game_ms());
    record_events(events, count);
}
void session_mark(const char*) {}

// Back at the menu with a puzzle solved: the game can be shared.
void session_notice(const HostNotice& notice) {
    if (notice.kind == HostNoticeKind::PuzzleSolved) solved = true;
    if (notice.kind == HostNoticeKind::MenuShown || notice.kind == HostNoticeKind::PuzzleChosen)
        at_menu = notice.kind == HostNoticeKind::MenuShown;
}
bool web_host_share_ready() { return at_menu && solved; }

// The page has no terminal to leave anything on, and nothing to shut.
void backend_print_end(const HostScreen&, bool, bool) {}
void backend_replay_over() { js_replay_ended(); }
void backend_shut() {}

// The farewell stays on the canvas, blinking as text mode does, until the
// page starts a new game in a new instance; this one then waits for ever.
// A recording that ends the game (its Quit, a close) is over with it, however
// long it goes on: a replay's end is said, a recording only read is read.
void session_end(int status) {
    // A day's result goes into the history before the files are stored.
    day_race_save();
    saves_store_if_changed(true);
    input_discard();
    if (verifying) js_verified();
    if (replay_ended_with_game()) js_replay_ended();
    js_ended(status);
    schedule_farewell(true);
    while (true) backend_wait(kBackendForever, true);
}

EM_JS(void, js_race_refused, (const char* message), {
    Module.qbxHost.replayRefused(UTF8ToString(message));
});

void web_host_verifying() { verifying = true; }

// A recording run only to be read is over.
void session_read_over() {
    js_verified();
    while (true) backend_wait(kBackendForever, true);
}

EM_JS(void, js_answer_full, (), { Module.qbxHost.answerFull(); });

void session_answer_full() { js_answer_full(); }

// The page offers a race only on a puzzle the replay dealt, so this is a
// link that does not hold the game it did: said so, and nothing plays.
void session_no_race(const std::string& why) {
    js_race_refused(("This game offers no race: " + why).c_str());
    input_discard();
    while (true) backend_wait(kBackendForever, true);
}
