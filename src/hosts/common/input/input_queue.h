// input_queue.h: what the player did, as the PC's host events, queued in
// order until the game's next poll takes them. A window back end pushes
// here; every event is stamped with the game time it arrived at.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host.h"

// The pointer is over screen pixel (x, y) (outside the screen is allowed).
// Only the latest position matters until something else happens.
void input_pointer_at(int x, int y);
// The game put the pointer at (x, y): no move needs queuing to get there.
void input_pointer_placed(int x, int y);
// The next position is queued even when it is the last one queued.
void input_pointer_forget();

void input_button(bool down, int button);   // 0 left, 1 right, 2 middle; a press counts
void input_key(int code);                   // a getkey code
// A getkey code that stays the game's whatever the keyboard pointer does
// (key_pointer.h): the keypad's keys. Its event's `button` is 1.
void input_game_key(int code);
void input_count_press();                   // a key press that gives the game no key
// The player closed the window: a Close event, and nothing after it.
// Returns false when it was closed already.
bool input_close();

// A replay: from now on the player's moves, buttons and keys are counted
// (input_presses) but not queued; input_recorded queues a recorded event
// with its own time. A close still closes.
void input_replaying();
void input_recorded(const HostEvent& event);
// The replay is over and the player plays on (a race's hand-over): the
// player's input is queued again.
void input_live();

bool input_pending();
uint32_t input_last_arrival();   // the stamp of the newest queued event
// Hands queued input to the PC, in order, as much as fits.
size_t input_take(HostEvent* out, size_t max);
void input_discard();

bool input_closed();          // the player closed the window
uint32_t input_presses();     // key presses and clicks so far, the host's own keys aside
