// input.h: what the player does, as the PC's host events, queued in order
// until the game's next poll takes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host.h"

void input_attach(const HostScreen* screen);

// Takes everything SDL has now.
void input_pump();
// Waits up to timeout_ms (UINT32_MAX: with no limit) for input (SDL's, or without a window the
// terminal's) and takes it. Without a window and without a terminal no key
// can come, so the wait ends at once with the window "closed".
void input_wait(uint32_t timeout_ms);

bool input_pending();
// Hands queued input to the PC, in order; the PC lets each button change
// reach the game's own look at the buttons.
size_t input_take(HostEvent* out, size_t max);
void input_discard();

// The game moved the pointer to screen pixel (x, y).
void input_pointer_moved_by_game(int x, int y);

bool input_closed();          // the player closed the window
uint32_t input_presses();     // key presses and clicks so far, the host's own keys aside
