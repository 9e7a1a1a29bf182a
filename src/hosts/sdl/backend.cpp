// backend.cpp: the SDL window and the terminal under the common schedule.
#include "hosts/common/schedule.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "display.h"
#include "hosts/common/write_fully.h"
#include "input.h"
#include "terminal.h"

bool backend_open(const DisplayOptions& options) { return display_open(options); }
bool backend_is_open() { return display_is_open(); }
void backend_pump() { input_pump(); }
void backend_wait(uint32_t timeout_ms) { input_wait(timeout_ms); }
bool backend_present(const ScreenImage& picture) { return display_present(picture); }
void backend_show_pointer(bool shown) { display_show_pointer(shown); }
void backend_warp(int x, int y) { input_pointer_moved_by_game(x, y); }
void backend_write_stdout(const char* text) { write_fully(STDOUT_FILENO, text); }

// The farewell stays on the terminal after the program ends.
void backend_print_end(const HostScreen& screen, bool farewell, bool line_open) {
    if (!stdout_is_terminal()) return;
    if (line_open) std::fputc('\n', stdout);   // so what follows starts on a line of its own
    if (farewell) print_console_to_terminal(screen);
}

void backend_shut() {
    display_shut();
    SDL_Quit();
    terminal_restore();
}
