// window_input.cpp: a window's input into the input queue.
#include "hosts/common/window/window_input.h"

#include <cstdio>

#include "hosts/common/input/input_queue.h"
#include "hosts/common/schedule/schedule.h"
#include "hosts/common/trace/trace.h"

namespace {

// Turns window events into input for the game, using the geometry and actions held in side.
// window_input_use must come before any pointer event, because the geometry and viewport functions
// are called without a test, while hiding, fullscreen and pointer moving may be left unset. Once
// input is closed, pointer and button events are dropped.
WindowSide side;

}  // namespace

void window_input_use(const WindowSide& given) { side = given; }

void window_input_close() {
    if (input_close() && side.hide) side.hide();
}

void window_input_pointer(int window_x, int window_y) {
    if (input_closed()) return;
    int x, y;
    window_to_screen(side.geometry(), side.pointer_viewport(), window_x, window_y, &x, &y);
    input_pointer_at(x, y);
}

int driver_button_of(WindowButton button) {
    switch (button) {
    case WindowButton::Left: return 0;
    case WindowButton::Right: return 1;
    case WindowButton::Middle: return 2;
    case WindowButton::Other: break;
    }
    return -1;
}

void window_input_button(bool down, WindowButton button, int window_x, int window_y) {
    const int number = driver_button_of(button);
    if (input_closed() || number < 0) return;
    // The position goes in before the button, so the press or release counts where it happened and
    // not at the last reported place.
    window_input_pointer(window_x, window_y);
    input_button(down, number);
    if (down) trace_mark("press");
}

bool window_input_key(HostKey host, bool repeat) {
    switch (host) {
    case HostKey::Fullscreen:
        // A held key repeats, which would flip the mode back and forth; repeats do nothing but
        // still return true, so the game never gets them.
        if (!repeat && side.toggle_fullscreen) side.toggle_fullscreen();
        return true;
    case HostKey::Screenshot:
        if (!repeat) host_screenshot();
        return true;
    case HostKey::None: break;
    }
    if (!repeat) {
        input_count_press();
        trace_mark("key");
    }
    return false;
}

void window_input_pointer_moved_by_game(int x, int y) {
    if (input_closed()) return;
    pointer_moved_by_game(side, x, y);
}

void window_input_pointer_placed_by_keys(int x, int y) {
    if (input_closed() || !side.may_move_pointer || !side.may_move_pointer() || !side.move_pointer) return;
    int wx, wy;
    screen_to_window(side.geometry(), side.pointer_viewport(), x, y, &wx, &wy);
    // The input queue learns of the placement before the window's pointer moves, so it is prepared
    // when the window system reports that move.
    input_pointer_placed(x, y);
    side.move_pointer(wx, wy);
}

void window_input_replay_over() { std::fputs("quibbex: the recording has been played to its end\n", stderr); }
