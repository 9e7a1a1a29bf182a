// display.h: the window. It shows what the PC shows, scaled to 4:3, and
// knows the geometry the pointer is mapped through.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "viewport.h"

struct DisplayOptions {
    bool fullscreen = false;
    int window_w = 0, window_h = 0;   // 0: the largest comfortable size
    bool integer_scale = false;
};

bool display_open(const DisplayOptions& options);
bool display_is_open();
// The window goes away at once (the player closed it); the program ends soon.
void display_hide();
void display_shut();

void display_toggle_fullscreen();
void display_damaged();   // the window lost its picture (resized, exposed)

// True when the screen has changed since it was last shown, counting the
// text console's blinking; next_change_ms is when blinking will change it.
bool display_dirty(const HostScreen& screen, uint32_t now_ms, uint32_t* next_change_ms);
// When the next frame may be shown (frames come at most at the display's rate).
uint32_t display_frame_due_ms();
// Shows the screen if it changed. Returns true when a new frame went out.
bool display_present(const HostScreen& screen, uint32_t now_ms);

// The system pointer follows the mouse driver's visibility.
void display_show_pointer(bool shown);

WindowGeometry display_geometry();
Viewport display_pointer_viewport();   // where the 640x350 picture is
// Waits up to timeout_ms for the window system to have something for us.
// Returns false when it cannot wait by itself (then SDL's own wait serves).
bool display_wait_for_events(uint32_t timeout_ms);

bool display_can_warp();     // the window system lets a program move the pointer
bool display_has_focus();
void display_warp(int window_x, int window_y);
bool display_pointer_in_window(int* window_x, int* window_y);
