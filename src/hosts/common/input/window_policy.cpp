// window_policy.cpp: the window hosts' shared rules.
#include "hosts/common/input/window_policy.h"

#include "hosts/common/input/input_queue.h"

HostKey host_key_of(WindowKey key, bool alt) {
    switch (key) {
    case WindowKey::F11: return HostKey::Fullscreen;
    // Enter without Alt is no host key.
    case WindowKey::Enter: return alt ? HostKey::Fullscreen : HostKey::None;
    case WindowKey::F12:
    case WindowKey::PrintScreen: return HostKey::Screenshot;
    case WindowKey::Other: break;
    }
    return HostKey::None;
}

void opening_window_pixels(int usable_w, int usable_h, int dpi, const DisplayOptions& options, int* w, int* h) {
    // Without a usable dpi, a point counts as one pixel.
    if (dpi <= 0) dpi = 96;
    // Whole multiples are of real pixels, so the rule works in pixels.
    const int asked_w = options.window_w > 0 ? options.window_w * dpi / 96 : 0;
    // At 144 dpi a window of 1280x960 points asks for 1920x1440 pixels. 0 passes on that no size
    // was asked for.
    const int asked_h = options.window_h > 0 ? options.window_h * dpi / 96 : 0;
    opening_window_size(usable_w, usable_h, asked_w, asked_h, options.integer_scale, w, h);
}

void pointer_moved_by_game(const WindowSide& window, int x, int y) {
    const WindowGeometry geometry = window.geometry();
    const Viewport viewport = window.pointer_viewport();
    if (window.may_move_pointer && window.may_move_pointer() && window.move_pointer) {
        int wx, wy;
        screen_to_window(geometry, viewport, x, y, &wx, &wy);
        // Noted before the pointer moves: when the window reports that move back, input_pointer_at
        // finds the position unchanged and drops it.
        input_pointer_placed(x, y);
        window.move_pointer(wx, wy);
        return;
    }
    int wx, wy;
    if (window.pointer_inside && window.pointer_inside(&wx, &wy)) {
        // The real pointer has not moved, so its position may equal the last one queued and would
        // be dropped. Forgetting that one makes sure the game is told where the pointer is.
        input_pointer_forget();
        int sx, sy;
        window_to_screen(geometry, viewport, wx, wy, &sx, &sy);
        input_pointer_at(sx, sy);
    }
}
