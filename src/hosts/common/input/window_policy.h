// window_policy.h: what every window host does alike, so that the desktop
// and the Windows game cannot drift apart: the keys the host keeps for
// itself, the size the window opens at, and when the game may move the
// system's pointer.
#pragma once

#include "hosts/common/options/options.h"
#include "hosts/common/picture/viewport.h"

// What a key press means to the host itself; the game never sees these.
enum class HostKey { None, Fullscreen, Screenshot };

// The keys the host may keep, as each window system names them.
enum class WindowKey { Other, Enter, F11, F12, PrintScreen };

// F11 or Alt+Enter toggles fullscreen; PrintScreen or F12 (where the window
// manager takes PrintScreen for itself) writes the screenshots.
HostKey host_key_of(WindowKey key, bool alt);

// The window's client size when it opens, in pixels, on a monitor of `dpi`
// (96: a pixel a point) whose usable area is usable_w x usable_h pixels: the
// rule of opening_window_size, with --window's size in points.
void opening_window_pixels(int usable_w, int usable_h, int dpi, const DisplayOptions& options, int* w, int* h);

// A window as the hosts share it: what only its window system knows, which
// SDL and Win32 each fill once and the common window input reads.
struct WindowSide {
    WindowGeometry (*geometry)() = nullptr;
    Viewport (*pointer_viewport)() = nullptr;  // where the picture is, as the pointer maps
    void (*toggle_fullscreen)() = nullptr;
    void (*hide)() = nullptr;  // the player closed the window
    // The window is in front (the player is using it) and its system lets a
    // program move the pointer.
    bool (*may_move_pointer)() = nullptr;
    void (*move_pointer)(int window_x, int window_y) = nullptr;
    // Where the pointer really is, when it is over the window.
    bool (*pointer_inside)(int* window_x, int* window_y) = nullptr;
};

// The game moved the pointer to screen pixel (x, y). Only a window in front
// takes the pointer: one in the background never pulls it away from another
// program, and the game learns where the pointer really is instead.
void pointer_moved_by_game(const WindowSide& window, int x, int y);
