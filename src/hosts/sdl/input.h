// input.h: what the player does, as the PC's host events, queued in order
// until the game's next poll takes them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host.h"

void input_attach(const HostScreen* screen);

// Takes everything SDL has now.
void input_pump();
// Waits up to timeout_ms for input (SDL's, or without a window the
// terminal's) and takes it. Without a window and without a terminal no key
// can come, so the wait ends at once with the window "closed".
void input_wait(uint32_t timeout_ms);

bool input_pending();
// Hands queued input to poll number `poll`. A game loop makes several polls
// a cycle and looks at the buttons in only one of them, so a button change
// is handed over only once kButtonPolls polls have passed since the last:
// then even a press and release that came together (a tap of a touchpad,
// say) are each seen by the poll that looks.
inline constexpr uint64_t kButtonPolls = 8;
size_t input_take(uint64_t poll, HostEvent* out, size_t max);
void input_discard();

// The game moved the pointer to screen pixel (x, y).
void input_pointer_moved_by_game(int x, int y);

bool input_closed();          // the player closed the window
uint32_t input_presses();     // key presses and clicks so far, the host's own keys aside
