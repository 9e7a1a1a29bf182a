// input.h: what the player does in the window, into the input queue.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host.h"

// Takes everything SDL has now.
void input_pump();
// Waits up to timeout_ms (UINT32_MAX: with no limit) for input (SDL's, or without a window the
// terminal's) and takes it. Without a window and without a terminal no key
// can come, so the wait ends at once with the window "closed".
void input_wait(uint32_t timeout_ms);

// The game moved the pointer to screen pixel (x, y).
void input_pointer_moved_by_game(int x, int y);
// The keyboard pointer put the game's pointer at screen pixel (x, y).
void input_pointer_placed_by_keys(int x, int y);
