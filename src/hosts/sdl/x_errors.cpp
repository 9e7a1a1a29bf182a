// x_errors.cpp: Xlib's error handlers for the game's window.
#include "x_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace x_errors_detail {
std::jmp_buf* guard = nullptr;
}

namespace {

unsigned long watched_window = 0;
bool lost = false;
bool gone = false;
int reported = 0;

// Called by Xlib inside the call that got the error; it may return.
int on_error(Display*, XErrorEvent* error) {
    const bool on_window = watched_window != 0 && error->resourceid == watched_window;
    if (on_window && (error->error_code == BadWindow || error->error_code == BadDrawable)) gone = true;
    // Once the window is gone the server's complaints about it (and about
    // what SDL still asks of it) are no news: the game ends as at a close.
    if (gone || on_window) return 0;
    // A few lines say what happened; a flood of them would say nothing more.
    if (reported < 5) {
        ++reported;
        std::fprintf(stderr, "quibbex: X error %d on request %d.%d ignored\n", error->error_code,
                     error->request_code, error->minor_code);
    }
    return 0;
}

// Called by Xlib when the connection is gone; if it returned, Xlib would
// end the program. It never touches the connection or the game: it notes
// the loss and jumps back to the guarded call.
int on_connection_lost(Display*) {
    lost = true;
    gone = true;
    if (x_errors_detail::guard) std::longjmp(*x_errors_detail::guard, 1);
    std::fputs("quibbex: the connection to the X server was lost outside a guarded call\n", stderr);
    return 0;
}

}  // namespace

void x_errors_watch(unsigned long x_window) {
    watched_window = x_window;
    XSetErrorHandler(on_error);
    XSetIOErrorHandler(on_connection_lost);
}

void x_window_destroyed(unsigned long x_window) {
    if (watched_window != 0 && x_window == watched_window) gone = true;
}

bool x_connection_lost() { return lost; }
bool x_window_gone() { return gone; }
