// backend.cpp: the SDL window and the terminal under the common schedule.
#include "hosts/common/schedule/schedule.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

#include "hosts/common/base/write_fully.h"
#include "hosts/common/clock/frame.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/common/window/window_input.h"
#include "display.h"
#include "input.h"
#include "terminal.h"
#include "x_errors.h"

namespace {

// Every way into SDL's video, so that an X server that goes away inside one
// comes back here; a window that is gone is then closed, as the player
// would have closed it.
template <typename Call>
void on_window(Call&& call) {
    x_guarded(std::forward<Call>(call));
    if (x_window_gone()) input_close();
}

}  // namespace

bool backend_open(const DisplayOptions& options) {
    bool opened = false;
    on_window([&] { opened = display_open(options); });
    return opened;
}

bool backend_is_open() { return display_is_open(); }
void backend_pump() { on_window([] { input_pump(); }); }
// Any event wakes the window, whatever the wait is for.
void backend_wait(uint32_t timeout_ms, bool) { on_window([&] { input_wait(timeout_ms); }); }

bool backend_present(const HostScreen& screen, uint32_t now_ms) {
    const ScreenImage& picture = frame_picture(screen, now_ms);
    const KeyPointerFocus focus = key_pointer_focus(screen);
    bool presented = false;
    on_window([&] { presented = display_present(picture, focus.on ? &focus.target : nullptr); });
    return presented && !x_window_gone();
}

void backend_show_pointer(bool shown) { on_window([&] { display_show_pointer(shown); }); }
void backend_warp(int x, int y) { on_window([&] { input_pointer_moved_by_game(x, y); }); }
void backend_place_pointer(int x, int y) {
    on_window([&] { input_pointer_placed_by_keys(x, y); });
}
void backend_write_stdout(const char* text) { write_fully(STDOUT_FILENO, text); }

// The farewell stays on the terminal after the program ends. Without a
// window, what the game said is followed by what the host knows, on a line
// of its own.
void backend_print_end(const HostScreen& screen, bool farewell, bool line_open) {
    const std::string failure = display_failure();
    if (!failure.empty()) {
        if (line_open && stdout_is_terminal()) std::fputc('\n', stdout);
        line_open = false;
        std::fflush(stdout);
        std::fprintf(stderr, "quibbex: %s: play on a desktop, or in a browser with ./run web\n", failure.c_str());
    }
    if (!stdout_is_terminal()) return;
    if (line_open) std::fputc('\n', stdout);   // so what follows starts on a line of its own
    if (farewell) print_console_to_terminal(screen);
}

void backend_replay_over() { window_input_replay_over(); }

void backend_shut() {
    on_window([] { display_shut(); });
    // SDL's own end would destroy a window that is gone, and wait for it.
    if (!x_window_gone()) SDL_Quit();
    terminal_restore();
}
