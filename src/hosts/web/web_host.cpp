// web_host.cpp: host.h for the browser page.
//
// The game runs on the page's main thread; ASYNCIFY lets its blocking loops
// give the thread back to the browser. Every wait is a promise of the page's
// (host.js): a poll that finds nothing new waits until the next event or the
// deadline the PC gives, a delay until its end, and a busy game yields now
// and then so the page stays alive. Time follows the desktop host's rules:
// the game clock moves 1 ms a poll and the length of each delay, a busy game
// may run up to 10 ms ahead of real time before a poll waits for it, and a
// wait for the player lets the clock jump to the arrival of the event that
// ended it, or to the deadline.
//
// Input: the page hands each event to the input queue as it arrives, so it is
// stamped with the game time of its arrival, during a delay too; an event
// that comes while the game waits for the player ends the wait.
//
// Frames: a poll that finds the screen changed asks the page for one
// animation frame, and the page draws at that frame what is on show then, so
// the game's drawing reaches the screen at most once a frame, also while the
// game sleeps. The best times live in /save, which the page keeps in
// IndexedDB; a poll that finds QBX.SAV replaced asks the page to store it.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "hosts/common/frame.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/input_queue.h"
#include "hosts/common/scaler.h"
#include "hosts/common/local_time.h"
#include "hosts/common/picture.h"
#include "hosts/common/record.h"
#include "hosts/common/replay_feed.h"
#include "platform/host.h"
#include "platform/inspect.h"
#include "web_host.h"
#include "web_keys.h"

namespace {

// Set by the PC during static initialisation, so it must need no constructor.
const HostScreen* screen = nullptr;

// A busy game may run this far ahead of the real clock before a poll waits
// for it, so a burst of polls costs one wake-up, not one each.
constexpr uint32_t kLeadMs = 10;
// A game busy for this long in real time yields once, so that the page
// draws and takes input meanwhile.
constexpr double kYieldEveryMs = 12;
constexpr uint32_t kForever = UINT32_MAX;

int64_t start_seconds = 0;
bool fixed_time = false;
double last_yield_ms = 0;
bool frame_requested = false;
int pointer_shown = -1;   // as the page was last told: the driver's, or always in text mode
uint32_t next_blink_ms = kForever;   // when the text console's blinking next changes

// The save file as last stored, to see a new one.
struct FileMark {
    bool exists = false;
    long long mtime_ns = 0, size = 0, inode = 0;
    bool operator==(const FileMark&) const = default;
};
FileMark stored_save;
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
    if (rate <= 0) return -1.0;
    return ms / rate;
}

// A game that has been busy a while gives the page a moment.
void yield_if_due() {
    if (real_ms_exact() - last_yield_ms < kYieldEveryMs) return;
    js_sleep(0);
    resumed();
}

void request_frame_if_changed() {
    const int shown = *screen->graphics_mode ? (*screen->mouse_visible ? 1 : 0) : 1;
    if (shown != pointer_shown) {
        pointer_shown = shown;
        js_show_pointer(shown);
    }
    if (frame_requested) return;
    const uint32_t now = real_ms();
    if (!frame_dirty(*screen, now, &next_blink_ms)) return;
    frame_requested = true;
    js_request_frame();
}

// How long a wait may last before the blinking text changes what is on show.
uint32_t until_blink(uint32_t timeout_ms) {
    if (next_blink_ms == kForever) return timeout_ms;
    const uint32_t now = real_ms();
    const uint32_t left = next_blink_ms > now ? next_blink_ms - now : 0;
    return std::min(timeout_ms, left);
}

FileMark save_mark() {
    struct stat info;
    if (stat("QBX.SAV", &info) != 0) return {};
    return {true, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<long long>(info.st_size), static_cast<long long>(info.st_ino)};
}

// The game saves by writing beside and renaming; a new file is stored in
// the browser at once, not when the page closes.
void store_saves_if_changed(bool now) {
    if (replay_on()) return;   // a replay's table is not the player's
    const double real = real_ms_exact();
    if (!now && real - last_save_check_ms < 50) return;
    last_save_check_ms = real;
    const FileMark mark = save_mark();
    if (mark == stored_save) return;
    stored_save = mark;
    js_store_saves();
}

}  // namespace

void web_host_start(int64_t seconds, bool fixed) {
    start_seconds = seconds;
    fixed_time = fixed;
    stored_save = save_mark();
    resumed();
}

void host_attach(const HostScreen* attached) { screen = attached; }

bool host_open_display() { return true; }
int host_mouse_buttons() { return 3; }
bool host_far_memory(uint32_t) { return true; }

size_t host_poll(HostPoll, HostWait wait, HostEvent* out, size_t max) {
    game_clock_poll();
    replay_feed(game_ms());
    if (replay_just_ended(game_ms())) js_replay_ended();
    request_frame_if_changed();
    yield_if_due();
    if (!input_pending()) {
        // A replay wakes for its next event as for the player's.
        const uint32_t deadline = std::min(wait.deadline_ms, replay_next_ms());
        const uint32_t game = game_ms();
        if (wait.may_wait && (deadline == kHostNoDeadline || static_cast<int32_t>(deadline - game) > 0)) {
            store_saves_if_changed(true);
            // Game and real time count from the same start, so the deadline
            // is a real time too.
            game_clock_sleep_begin(deadline);
            while (!input_pending()) {
                const uint32_t real = real_ms();
                if (deadline != kHostNoDeadline && real >= deadline) break;
                js_wait(deadline == kHostNoDeadline ? -1.0 : wall_ms(deadline - real), 1);
                resumed();
            }
            game_clock_sleep_end(input_pending(), input_last_arrival());
            replay_feed(game_ms());
        } else {
            store_saves_if_changed(false);
            const uint32_t real = real_ms();
            if (game > real + kLeadMs) {
                js_wait(wall_ms(game - real), 0);
                resumed();
            }
        }
    }
    const size_t count = input_take(out, max);
    record_events(out, count);
    return count;
}

// The pause lasts ms of real time; input meanwhile waits for the next poll.
void host_delay(uint32_t ms) {
    request_frame_if_changed();
    const uint32_t end = real_ms() + ms;
    game_clock_delay_begin(ms);
    for (uint32_t now = real_ms(); now < end; now = real_ms()) {
        const double wall = wall_ms(end - now);
        if (wall < 0)
            js_wait(-1.0, 0);   // a replay stands still until it goes on
        else
            js_sleep(wall);
        resumed();
    }
    game_clock_delay_end();
}

uint32_t host_ticks_ms() { return game_ms(); }

int64_t host_calendar_seconds() { return start_seconds + game_ms() / 1000; }

HostLocalTime host_local_time() {
    std::tm tm{};
    const std::time_t t = static_cast<std::time_t>(host_calendar_seconds());
    if (fixed_time)
        utc_time_of(t, &tm);
    else
        local_time_of(t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(game_ms() % 1000 / 10), static_cast<int>(game_ms() % 1000)};
}

// The page cannot move the system pointer; the game learns where it really
// is at the next move, as under Wayland.
void host_warp_pointer(int, int) {}

void host_write_stdout(const char* text) {
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// The farewell stays on the canvas, blinking as text mode does, until the
// page starts a new game in a new instance; this one then waits for ever.
void host_exit(int status) {
    store_saves_if_changed(true);
    input_discard();
    js_ended(status);
    while (true) {
        request_frame_if_changed();
        const uint32_t timeout = until_blink(kForever);
        js_wait(timeout == kForever ? -1.0 : std::max<uint32_t>(timeout, 16), 1);
        input_discard();
    }
}

// What the page calls: input as it arrives, frames, and what tests read.
extern "C" {

EMSCRIPTEN_KEEPALIVE void web_pointer(int x, int y) { input_pointer_at(x, y); }
EMSCRIPTEN_KEEPALIVE void web_button(int down, int button) { input_button(down != 0, button); }
EMSCRIPTEN_KEEPALIVE int web_pending() { return input_pending() ? 1 : 0; }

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
    const ScreenImage& picture = frame_picture(*screen, now);
    frame_shown(now);
    frame_dirty(*screen, now, &next_blink_ms);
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

// The game's globals, as the runner's dump has them, and the game time.
EMSCRIPTEN_KEEPALIVE const char* web_state_json() {
    state_text = screen->state_json();
    const size_t close = state_text.rfind('}');
    if (close != std::string::npos) {
        state_text.erase(close);
        state_text += ",\"time_ms\":" + std::to_string(game_ms()) + "}";
    }
    return state_text.c_str();
}

}
