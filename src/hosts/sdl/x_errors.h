// x_errors.h: what the X server may do to the window under the game.
//
// Xlib's own handlers end the program: an error on a request (a window that
// another program destroyed) with "X Error of failed request", a lost
// connection (the server killed) with "X connection ... broken". Either
// could land anywhere, also while a name is being typed for a best time.
// Here an error on a request is noted on standard error and goes by; one on
// the game's own window means the window is gone, and a lost connection is
// the window's close: the game then ends its own way, the name typed so far
// kept, status 0, with nothing said about the errors of a window gone.
//
// A lost connection is reported from inside the Xlib call that met it, and
// Xlib's handler for it must not return. So every call that may reach the X
// server runs inside x_guarded: the handler jumps back to it, and it returns
// as if the call had done nothing. From then on nothing touches the X
// server again (SDL's own shutdown neither), and the game goes on without a
// window. The jump skips only C frames of Xlib and SDL and those of the
// display code, which hold nothing to destroy.
#pragma once

#include <csetjmp>
#include <utility>

// Takes over Xlib's handlers (they are the whole program's) for the game's window.
void x_errors_watch(unsigned long x_window);
void x_window_destroyed(unsigned long x_window);   // the window system said so

bool x_connection_lost();
bool x_window_gone();   // destroyed, or on a lost connection

namespace x_errors_detail {
extern std::jmp_buf* guard;
}

// Runs call() so that a connection lost inside it returns here. False when
// the connection is lost (now or before; then call() does not run).
template <typename Call>
bool x_guarded(Call&& call) {
    if (x_connection_lost()) return false;
    std::jmp_buf here;
    std::jmp_buf* const outer = x_errors_detail::guard;
    x_errors_detail::guard = &here;
    if (setjmp(here) == 0) std::forward<Call>(call)();
    x_errors_detail::guard = outer;
    return !x_connection_lost();
}
