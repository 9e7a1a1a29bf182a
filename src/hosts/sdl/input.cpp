// input.cpp: SDL's events to host events. The pointer is mapped through our
// own letterbox and DPI arithmetic, a click carries its own position, and
// every press and release is queued, so a tap between two polls is kept.
#include "input.h"

#include <SDL.h>

#include "display.h"
#include "hosts/common/input_queue.h"
#include "hosts/common/schedule.h"
#include "hosts/common/trace.h"
#include "hosts/common/viewport.h"
#include "hosts/common/window_policy.h"
#include "keys.h"
#include "terminal.h"
#include "x_errors.h"

namespace {

void close_window() {
    if (input_close()) display_hide();
}

void pointer_at(int window_x, int window_y) {
    int x, y;
    window_to_screen(display_geometry(), display_pointer_viewport(), window_x, window_y, &x, &y);
    input_pointer_at(x, y);
}

int driver_button(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;   // the driver has three buttons
    }
}

// A keypad digit key: the text it made comes right after it in SDL's queue
// (both come from one event of the window system), and is the key's
// meaning; without that text it is the cursor key.
void keypad_key(SDL_Keycode sym) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT &&
        is_keypad_digit_text(next.text.text)) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const int code : game_keys_of_text(next.text.text)) input_key(code);
        return;
    }
    if (const int code = game_key_of(sym)) input_key(code);
}

void take(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: close_window(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) close_window();
        else display_damaged();
        break;
    case SDL_SYSWMEVENT:
        display_system_event(e.syswm.msg);
        if (x_window_gone()) input_close();   // another program destroyed the window
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: display_damaged(); break;
    case SDL_MOUSEMOTION:
        if (!input_closed()) pointer_at(e.motion.x, e.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = driver_button(e.button.button);
        if (input_closed() || button < 0) break;
        pointer_at(e.button.x, e.button.y);
        input_button(e.type == SDL_MOUSEBUTTONDOWN, button);
        if (e.type == SDL_MOUSEBUTTONDOWN) trace_mark("press");
        break;
    }
    case SDL_KEYDOWN: {
        if (input_closed()) break;
        const HostKey host = host_key_of(e.key.keysym.sym, e.key.keysym.mod);
        if (host == HostKey::Fullscreen) {
            if (!e.key.repeat) display_toggle_fullscreen();
            break;
        }
        if (host == HostKey::Screenshot) {
            if (!e.key.repeat) host_screenshot();
            break;
        }
        if (!e.key.repeat) input_count_press();
        if (is_keypad_digit_key(e.key.keysym.sym))
            keypad_key(e.key.keysym.sym);
        else if (const int code = game_key_of(e.key.keysym.sym))
            input_key(code);
        break;
    }
    case SDL_TEXTINPUT:
        if (input_closed()) break;
        for (const int code : game_keys_of_text(e.text.text)) input_key(code);
        break;
    default: break;
    }
}

}  // namespace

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
    if (input_closed()) return;
    if (!stdin_is_terminal()) {
        close_window();
        return;
    }
    const int code = terminal_wait_key(timeout_ms);
    if (code > 0) {
        input_count_press();
        input_key(code);
    } else if (code < 0) {
        close_window();
    }
}

void input_pointer_moved_by_game(int x, int y) {
    if (!display_is_open() || input_closed()) return;
    PointerWindow window;
    window.geometry = display_geometry();
    window.viewport = display_pointer_viewport();
    window.may_move = display_can_warp() && display_has_focus();
    window.move = display_warp;
    window.pointer_inside = display_pointer_in_window;
    pointer_moved_by_game(window, x, y);
}
