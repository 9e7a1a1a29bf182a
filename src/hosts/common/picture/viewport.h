// viewport.h: where the picture sits in the window, and how the pointer maps
// back to the pixel under it. Pure arithmetic, no SDL, so it can be tested.
//
// The 640x350 picture (and the 640x400 text console) is shown at 4:3, as a
// monitor of the time showed it: its pixels are 480/350, about 1.37, times
// taller than wide. The picture is letterboxed in the window's drawable area,
// which on a high-DPI screen has more pixels than the window has points.
#pragma once

struct Viewport {
    int x = 0, y = 0, w = 0, h = 0;   // the picture, in drawable pixels
    int sx = 1, sy = 1;               // whole multiples of the nearest-neighbour step
    bool smooth = false;              // a smooth step from (sx, sy) to (w, h) follows
};

struct WindowGeometry {
    int window_w = 0, window_h = 0;       // in points, as mouse events come
    int drawable_w = 0, drawable_h = 0;   // in pixels, as the renderer draws
};

// The picture of base_w x base_h pixels, fitted in the drawable area.
// Sharp: nearest-neighbour to the largest whole multiple that fits, then a
// smooth step to the largest 4:3 rectangle. Integer: whole multiples only,
// the largest whose shape is within 15% of 4:3, or else the largest of the
// nearest shape; a window too small for even one multiple falls back to sharp.
Viewport fit_viewport(const WindowGeometry& g, int base_w, int base_h, bool integer_scale);

// A pointer position in window points to the 640x350 screen pixel under it.
// Outside the picture the result lies outside 0..639 x 0..349 (the mouse
// driver keeps its position inside its range).
void window_to_screen(const WindowGeometry& g, const Viewport& v, int wx, int wy,
                      int* sx, int* sy);

// The window point at the centre of screen pixel (x, y), where the system
// pointer is put when the game moves the pointer.
void screen_to_window(const WindowGeometry& g, const Viewport& v, int x, int y,
                      int* wx, int* wy);

// The window's size when it opens, in points, on a screen whose usable area
// (less panels and docks) is usable_w x usable_h. Without a size asked
// (asked_w 0): the largest comfortable size, most of the screen at 4:3, or
// with integer_scale the whole-multiple picture that fits that, so no border
// is left around it. An asked size is kept where it fits the usable area;
// a side that does not is cut to the comfortable size, so the title bar
// stays on the screen.
void opening_window_size(int usable_w, int usable_h, int asked_w, int asked_h, bool integer_scale, int* w,
                         int* h);
