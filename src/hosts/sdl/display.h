// display.h: the window. It shows what the PC shows, scaled to 4:3, and
// knows the geometry the pointer is mapped through.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/common/options/options.h"
#include "hosts/common/picture/picture.h"
#include "hosts/common/picture/viewport.h"
// Before X11's headers, whose None would undo HostKey::None.
#include "hosts/common/input/window_policy.h"
#include "platform/host.h"

bool display_open(const DisplayOptions& options);
bool display_is_open();
// Why display_open failed, for the terminal; "" when it did not.
std::string display_failure();
// The window goes away at once (the player closed it); the program ends soon.
void display_hide();
void display_shut();

void display_toggle_fullscreen();
void display_damaged();
// An event of the window system itself that SDL passes on (SDL_SYSWMEVENT).
void display_system_event(const struct SDL_SysWMmsg* message);   // the window lost its picture (resized, exposed)

// Shows the picture, scaled to 4:3, with the keyboard pointer's focus mark
// drawn over it round `mark` (screen pixels) when there is one. Returns true
// when a new frame went out.
bool display_present(const ScreenImage& picture, const HostTarget* mark);

// The system pointer follows the mouse driver's visibility.
void display_show_pointer(bool visible);

WindowGeometry display_geometry();
Viewport display_pointer_viewport();   // where the 640x350 picture is
// Waits up to timeout_ms for the window system to have something for us.
// Returns false when it cannot wait by itself (then SDL's own wait serves).
bool display_wait_for_events(uint32_t timeout_ms);

bool display_can_warp();     // the window system lets a program move the pointer
bool display_has_focus();
void display_warp(int window_x, int window_y);
bool display_pointer_in_window(int* window_x, int* window_y);
