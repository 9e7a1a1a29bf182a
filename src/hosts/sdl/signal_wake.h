// signal_wake.h: a signal that ends the game (Ctrl+C, SIGTERM) also wakes a
// wait that has no time limit. SDL turns the signal into its quit event at
// the next pump; a signal that lands just before the wait begins would
// otherwise leave it asleep until the player next moves the mouse.
#pragma once

// Chains a handler in front of SDL's own for SIGINT and SIGTERM.
void signal_wake_install();
// A descriptor that turns readable when such a signal came; -1 if none.
int signal_wake_fd();
// Empties it again once the wait has woken.
void signal_wake_drain();
