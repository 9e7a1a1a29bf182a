// web_host.cpp: the browser page as a back end of the common schedule
// (schedule.h), which keeps the game's time, frames and waits as on the
// desktop.
//
// The game runs on the page's main thread; ASYNCIFY lets its blocking loops
// give the thread back to the browser. A wait is a promise of the page's
// (host.js): one for the player ends at the next event, one for time alone at
// its end, and a busy game yields now and then so the page stays alive.
//
// Input: the page hands each event to the input queue as it arrives, so it is
// stamped with the game time of its arrival, during a delay too.
//
// Frames: presenting asks the page for an animation frame, at which it draws
// what is on show then, only the box that changed; the animation frames
// alone pace them, so the game's drawing reaches the screen at most once a
// frame, also while the game sleeps.
//
// The best times live in /save, which the page keeps in IndexedDB; QBX.SAV
// replaced is stored at once.
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/folder.h"
#include "files/table_save.h"
#include "hosts/common/frame.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/input_queue.h"
#include "hosts/common/race_run.h"
#include "hosts/common/replay_feed.h"
#include "hosts/common/scaler.h"
#include "hosts/common/schedule.h"
#include "hosts/common/session.h"
#include "hosts/common/state_json.h"
#include "platform/host.h"
#include "platform/inspect.h"
#include "recordings/record.h"
#include "web_host.h"
#include "web_keys.h"

namespace {

// A game busy for this long in real time yields once, so that the page
// draws and takes input meanwhile.
constexpr double kYieldEveryMs = 12;

double last_yield_ms = 0;
bool frame_requested = false;
int pointer_shown = -1;   // as the page was last told

// The save file as last stored, to see a new one.
FileStamp stored_save;
double last_save_check_ms = -1000;

std::vector<uint8_t> rgba;
int rgba_width = 0, rgba_height = 0;
// What changed since the last frame: columns x0..x1, rows y0..y1, inclusive
// (an empty box has x1 < x0).
int changed[4] = {0, 0, -1, -1};

std::vector<uint32_t> shown_pixels;
std::string state_text;

}  // namespace

// The page's side (web/host.js); `Module.qbxHost` is the page's host object.
EM_ASYNC_JS(void, js_wait, (double timeout_ms, int for_player), {
    await Module.qbxHost.wait(timeout_ms, for_player != 0);
});
EM_ASYNC_JS(void, js_sleep, (double ms), { await Module.qbxHost.sleep(ms); });
EM_JS(void, js_request_frame, (), { Module.qbxHost.requestFrame(); });
EM_JS(void, js_store_saves, (), { Module.qbxHost.storeSaves(); });
EM_JS(void, js_show_pointer, (int shown), { Module.qbxHost.showPointer(shown != 0); });
EM_JS(void, js_ended, (int status), { Module.qbxHost.ended(status); });
EM_JS(void, js_replay_ended, (), { Module.qbxHost.replayEnded(); });

namespace {

void resumed() { last_yield_ms = real_ms_exact(); }

// A span of the game's real clock in the page's milliseconds: a replay may
// run faster, or stand still (-1: until something wakes the game).
double wall_ms(double ms) {
    const double rate = game_clock_rate();
    return rate <= 0 ? -1.0 : ms / rate;
}

// The game saves by writing beside and renaming; a new file is stored in
// the browser at once, not when the page closes.
void store_saves_if_changed(bool now) {
    if (replay_on()) return;   // a replay's table is not the player's
    const double real = real_ms_exact();
    if (!now && real - last_save_check_ms < 50) return;
    last_save_check_ms = real;
    const FileStamp mark = file_stamp("QBX.SAV");
    if (mark == stored_save) return;
    stored_save = mark;
    js_store_saves();
}

}  // namespace

void web_host_start() {
    stored_save = file_stamp("QBX.SAV");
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
    store_saves_if_changed(false);
}

void backend_wait(uint32_t timeout_ms, bool for_player) {
    if (for_player) store_saves_if_changed(true);
    js_wait(timeout_ms == kBackendForever ? -1.0 : wall_ms(timeout_ms), for_player ? 1 : 0);
    resumed();
}

// Drawn at the page's animation frame (web_render).
bool backend_present(const HostScreen&, uint32_t) {
    if (!frame_requested) {
        frame_requested = true;
        js_request_frame();
    }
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

// The page has no terminal to leave anything on, and nothing to shut.
void backend_print_end(const HostScreen&, bool, bool) {}
void backend_replay_over() { js_replay_ended(); }
void backend_shut() {}

// The farewell stays on the canvas, blinking as text mode does, until the
// page starts a new game in a new instance; this one then waits for ever.
void session_end(int status) {
    store_saves_if_changed(true);
    input_discard();
    js_ended(status);
    schedule_farewell(true);
    while (true) backend_wait(kBackendForever, true);
}

EM_JS(void, js_race_refused, (const char* message), {
    Module.qbxHost.replayRefused(UTF8ToString(message));
});
EM_JS(void, js_verified, (), { Module.qbxHost.verified(); });

bool verifying = false;

void web_host_verifying() { verifying = true; }

// The page offers a race only on a puzzle the replay dealt, so this is a
// link that does not hold the game it did: said so, and nothing plays. A
// recording run only to be read is over.
void session_no_race(const std::string& why) {
    if (verifying) {
        js_verified();
        while (true) backend_wait(kBackendForever, true);
    }
    js_race_refused(("This game offers no race: " + why).c_str());
    input_discard();
    while (true) backend_wait(kBackendForever, true);
}

// What the page calls: input as it arrives, frames, and what tests read.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_pointer(int x, int y) { input_pointer_at(x, y); }
EMSCRIPTEN_KEEPALIVE void web_button(int down, int button) { input_button(down != 0, button); }
EMSCRIPTEN_KEEPALIVE int web_pending() { return input_pending() ? 1 : 0; }
// Only a key can end what the game waits for: a phone's keyboard is needed.
EMSCRIPTEN_KEEPALIVE int web_waits_for_key() {
    const HostScreen* screen = schedule_screen();
    return screen && screen->waiting_for_key && *screen->waiting_for_key ? 1 : 0;
}

// A keydown's event.key and event.code, written here by the page (no call
// that allocates may run while the game is suspended), then web_key, which
// queues the key and returns its code, or 0 for a key the game has no use for.
char key_text[2][32];

EMSCRIPTEN_KEEPALIVE char* web_key_text(int which) { return key_text[which & 1]; }

EMSCRIPTEN_KEEPALIVE int web_key(int ctrl_or_meta) {
    key_text[0][31] = key_text[1][31] = 0;
    const int code = web_key_code(key_text[0], key_text[1], ctrl_or_meta != 0);
    if (code) input_key(code);
    return code;
}

// At an animation frame: what is on show now, as RGBA.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_render() {
    frame_requested = false;
    const uint32_t now = real_ms();
    const ScreenImage& picture = frame_picture(*schedule_screen(), now);
    frame_shown(now);
    if (picture.width != rgba_width || picture.height != rgba_height) {
        rgba_width = picture.width;
        rgba_height = picture.height;
        changed[0] = changed[1] = 0;
        changed[2] = rgba_width - 1;
        changed[3] = rgba_height - 1;
    } else {
        const PixelRect box = changed_rect(picture.pixels.data(), shown_pixels.data(), rgba_width, rgba_height);
        changed[0] = box.x, changed[1] = box.y;
        changed[2] = box.x + box.w - 1, changed[3] = box.y + box.h - 1;
    }
    shown_pixels = picture.pixels;
    rgba.resize(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint32_t p = picture.pixels[i];
        rgba[i * 4] = p >> 16 & 0xFF;
        rgba[i * 4 + 1] = p >> 8 & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = 0xFF;
    }
    return rgba.data();
}

EMSCRIPTEN_KEEPALIVE int web_render_width() { return rgba_width; }
// The box web_render found changed: 0 x0, 1 y0, 2 x1, 3 y1.
EMSCRIPTEN_KEEPALIVE int web_render_changed(int which) { return changed[which & 3]; }
EMSCRIPTEN_KEEPALIVE int web_render_height() { return rgba_height; }

// The driver's pointer, for the page to draw in a replay: 0 x, 1 y, 2 shown.
EMSCRIPTEN_KEEPALIVE int web_pointer_shown(int which) {
    const HostScreen* screen = schedule_screen();
    if (which == 0) return *screen->mouse_x;
    if (which == 1) return *screen->mouse_y;
    return *screen->graphics_mode && *screen->mouse_visible ? 1 : 0;
}

// A replay's speed: 1 as recorded, 4 faster, 0 paused, a great one to the end.
EMSCRIPTEN_KEEPALIVE void web_replay_rate(double rate) { game_clock_set_rate(rate); }

// Back at the menu with a puzzle solved: the game can be shared.
EMSCRIPTEN_KEEPALIVE int web_share_ready() {
    return inspect_value("Game") == "0" && inspect_value("solved") != "[]" ? 1 : 0;
}

// Row `row` of the text console (0-based) in printable ASCII, for tests.
EMSCRIPTEN_KEEPALIVE const char* web_text_row(int row) {
    const HostScreen* screen = schedule_screen();
    static char text[kTextColumns + 1];
    for (int column = 0; column < kTextColumns; ++column) {
        const int c = row >= 0 && row < kTextRows ? screen->text_cells[row * kTextColumns + column] & 0xFF : ' ';
        text[column] = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    text[kTextColumns] = 0;
    return text;
}

// The game's globals, as the runner's dump has them, and the game time.
EMSCRIPTEN_KEEPALIVE const char* web_state_json() {
    state_text = state_with_time(*schedule_screen(), game_ms());
    return state_text.c_str();
}

// Why the last save of this game kept nothing ("" when it was kept), for the
// page's message line at the farewell.
EMSCRIPTEN_KEEPALIVE const char* web_save_problem() {
    const char* problem = table_save_problem();
    return problem ? problem : "";
}

}
