// window.h: the game's window on Windows: a DIB drawn with StretchDIBits
// into the largest 4:3 box, resizable, fullscreen on Alt+Enter and F11,
// aware of each monitor's DPI. Its messages go into the input queue.
#pragma once

#include <cstdint>

#include "hosts/common/options/options.h"
#include "hosts/common/picture/picture.h"

bool window_open(const DisplayOptions& options);
bool window_is_open();
void window_shut();

// Takes every message waiting for the window.
void window_pump();
// Waits up to timeout_ms (UINT32_MAX: no limit) for a message, then takes them.
void window_wait(uint32_t timeout_ms);

// `focus`: the keyboard pointer's target, framed over the picture; nullptr for none.
bool window_present(const ScreenImage& picture, const HostTarget* focus);
void window_show_pointer(bool shown);
// The game moved the pointer to screen pixel (x, y).
void window_pointer_moved_by_game(int x, int y);
// The keyboard pointer put the game's pointer at screen pixel (x, y).
void window_pointer_placed_by_keys(int x, int y);
