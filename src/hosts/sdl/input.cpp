// input.cpp: SDL's events to host events. The pointer is mapped through our
// own letterbox and DPI arithmetic, a click carries its own position, and
// every press and release is queued, so a tap between two polls is kept.
#include "input.h"

#include <SDL.h>

#include "hosts/common/input/input_queue.h"
#include "hosts/common/window/window_input.h"
#include "platform/key_codes.h"
#include "display.h"
#include "gamepad.h"
#include "keys.h"
#include "terminal.h"
#include "x_errors.h"

namespace {

WindowButton button_of(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return WindowButton::Left;
    case SDL_BUTTON_RIGHT: return WindowButton::Right;
    case SDL_BUTTON_MIDDLE: return WindowButton::Middle;
    default: return WindowButton::Other;
    }
}

bool may_move_pointer() { return display_can_warp() && display_has_focus(); }

// What only SDL's window knows, for the common window input.
void use_window_side() {
    static bool given = false;
    if (given) return;
    WindowSide side;
    side.geometry = display_geometry;
    side.pointer_viewport = display_pointer_viewport;
    side.toggle_fullscreen = display_toggle_fullscreen;
    side.hide = display_hide;
    side.may_move_pointer = may_move_pointer;
    side.move_pointer = display_warp;
    side.pointer_inside = display_pointer_in_window;
    window_input_use(side);
    gamepad_start();  // without controllers the game plays on as before
    given = true;
}

// A keypad key: the text it made comes right after it in SDL's queue
// (both come from one event of the window system), and is the key's
// meaning; without that text it is the cursor key.
void keypad_key(SDL_Keycode sym) {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT &&
        is_keypad_digit_text(next.text.text)) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const int code : game_keys_of_text(next.text.text)) input_game_key(code);
        return;
    }
    // Its cursor keys too: the keypad is the game's, the keyboard
    // pointer is on the arrows beside it.
    if (const int code = game_key_of(sym)) input_game_key(code);
}

void take(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: window_input_close(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) window_input_close();
        else display_damaged();
        break;
    case SDL_SYSWMEVENT:
        display_system_event(e.syswm.msg);
        if (x_window_gone()) input_close();   // another program destroyed the window
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: display_damaged(); break;
    case SDL_MOUSEMOTION: window_input_pointer(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        window_input_button(e.type == SDL_MOUSEBUTTONDOWN, button_of(e.button.button), e.button.x, e.button.y);
        break;
    case SDL_KEYDOWN: {
        if (input_closed()) break;
        if (window_input_key(host_key_of(e.key.keysym.sym, e.key.keysym.mod), e.key.repeat != 0)) break;
        if (e.key.keysym.sym == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT))
            input_key(kKeyBackTab);  // as the PC's keyboard gives it
        else if (is_keypad_digit_key(e.key.keysym.sym))
            keypad_key(e.key.keysym.sym);
        else if (const int code = game_key_of(e.key.keysym.sym))
            input_key(code);
        break;
    }
    case SDL_TEXTINPUT:
        if (input_closed()) break;
        for (const int code : game_keys_of_text(e.text.text)) input_key(code);
        break;
    default: gamepad_take(e); break;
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
    use_window_side();
    if (!display_is_open()) return;
    SDL_PumpEvents();
    take_queued();
}

void input_wait(uint32_t timeout_ms) {
    use_window_side();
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
        // A controller wakes no wait on the window system's connection: SDL's
        // own wait looks at it too.
        if (!gamepad_open() && display_wait_for_events(timeout_ms)) {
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
        window_input_close();
        return;
    }
    const int code = terminal_wait_key(timeout_ms);
    if (code > 0) {
        input_count_press();
        input_key(code);
    } else if (code < 0) {
        window_input_close();
    }
}

void input_pointer_moved_by_game(int x, int y) {
    use_window_side();
    if (display_is_open()) window_input_pointer_moved_by_game(x, y);
}

void input_pointer_placed_by_keys(int x, int y) {
    use_window_side();
    if (display_is_open()) window_input_pointer_placed_by_keys(x, y);
}
