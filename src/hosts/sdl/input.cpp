// input.cpp: SDL's events to host events. The pointer is mapped through our
// own letterbox and DPI arithmetic, a click carries its own position, and
// every press and release is queued, so a tap between two polls is kept.
#include "input.h"

#include <SDL.h>

#include <climits>
#include <deque>
#include <string>

#include "display.h"
#include "game_clock.h"
#include "keys.h"
#include "shots.h"
#include "terminal.h"
#include "trace.h"
#include "viewport.h"

namespace {

const HostScreen* screen = nullptr;
std::deque<HostEvent> queue;
bool closed = false;
uint32_t presses = 0;
int last_x = INT_MIN, last_y = INT_MIN;   // the position last queued

void push(HostEvent event) {
    event.at_ms = game_clock_stamp();
    queue.push_back(event);
}

void close_window() {
    if (closed) return;
    closed = true;
    display_hide();
    HostEvent event;
    event.type = HostEventType::Close;
    push(event);
}

void pointer_at(int window_x, int window_y) {
    int x, y;
    window_to_screen(display_geometry(), display_pointer_viewport(), window_x, window_y, &x, &y);
    if (x == last_x && y == last_y) return;
    last_x = x;
    last_y = y;
    // Only the latest position matters until something else happens.
    if (!queue.empty() && queue.back().type == HostEventType::PointerMove) {
        queue.back().x = x;
        queue.back().y = y;
        queue.back().at_ms = game_clock_stamp();
        return;
    }
    HostEvent event;
    event.type = HostEventType::PointerMove;
    event.x = x;
    event.y = y;
    push(event);
}

int driver_button(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;   // the driver has three buttons
    }
}

void key(int code) {
    HostEvent event;
    event.type = HostEventType::Key;
    event.key = code;
    push(event);
}

void screenshot() {
    if (!screen) return;
    std::string written, error;
    if (take_screenshots(*screen, &written, &error))
        SDL_Log("screenshot: %s", written.c_str());
    else
        SDL_Log("screenshot failed: %s", error.c_str());
}

void take(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: close_window(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_window();
        else display_damaged();
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: display_damaged(); break;
    case SDL_MOUSEMOTION:
        if (!closed) pointer_at(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = driver_button(e.button.button);
        if (closed || button < 0) break;
        pointer_at(e.button.x, e.button.y);
        HostEvent event;
        event.type = e.type == SDL_MOUSEBUTTONDOWN ? HostEventType::ButtonDown : HostEventType::ButtonUp;
        event.button = button;
        push(event);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            ++presses;
            trace_mark("press");
        }
        break;
    }
    case SDL_KEYDOWN: {
        if (closed) break;
        const HostKey host = host_key_of(e.key.keysym.sym, e.key.keysym.mod);
        if (host == HostKey::Fullscreen) {
            if (!e.key.repeat) display_toggle_fullscreen();
            break;
        }
        if (host == HostKey::Screenshot) {
            if (!e.key.repeat) screenshot();
            break;
        }
        if (!e.key.repeat) ++presses;
        if (const int code = game_key_of(e.key.keysym.sym, e.key.keysym.mod)) key(code);
        break;
    }
    case SDL_TEXTINPUT:
        if (closed) break;
        for (const int code : game_keys_of_text(e.text.text)) key(code);
        break;
    default: break;
    }
}

}  // namespace

void input_attach(const HostScreen* attached) { screen = attached; }

namespace {
// What SDL has already read; pumping again costs reads of the X connection.
void take_queued() {
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) take(e);
}
}  // namespace

void input_pump() {
    if (!display_is_open()) return;
    SDL_PumpEvents();
    take_queued();
}

void input_wait(uint32_t timeout_ms) {
    if (display_is_open()) {
#ifdef QBX_HOST_SPIN
        // The host without waiting, for the benchmarks: it looks again and again.
        const uint32_t deadline = SDL_GetTicks() + timeout_ms;
        do {
            SDL_PumpEvents();
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) break;
        } while (timeout_ms == UINT32_MAX || !SDL_TICKS_PASSED(SDL_GetTicks(), deadline));
        input_pump();
#else
        if (display_wait_for_events(timeout_ms)) {
            input_pump();
        } else {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout_ms))) take(e);
            take_queued();
        }
#endif
        return;
    }
    if (closed) return;
    if (!stdin_is_terminal()) {
        close_window();
        return;
    }
    const int code = terminal_wait_key(timeout_ms);
    if (code > 0) {
        ++presses;
        key(code);
    } else if (code < 0) {
        close_window();
    }
}

bool input_pending() { return !queue.empty(); }

size_t input_take(HostEvent* out, size_t max) {
    size_t count = 0;
    while (count < max && !queue.empty()) {
        out[count++] = queue.front();
        queue.pop_front();
    }
    return count;
}

void input_discard() { queue.clear(); }

void input_pointer_moved_by_game(int x, int y) {
    if (!display_is_open() || closed) return;
    // Only a window the player is using takes the pointer: one in the
    // background never pulls it away from another program.
    if (display_can_warp() && display_has_focus()) {
        int wx, wy;
        screen_to_window(display_geometry(), display_pointer_viewport(), x, y, &wx, &wy);
        last_x = x;
        last_y = y;
        display_warp(wx, wy);
        return;
    }
    // Where the pointer is not moved, the game learns where it really is.
    int wx, wy;
    if (display_pointer_in_window(&wx, &wy)) {
        last_x = last_y = INT_MIN;
        pointer_at(wx, wy);
    }
}

bool input_closed() { return closed; }
uint32_t input_presses() { return presses; }
