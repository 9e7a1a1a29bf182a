// display.cpp: the SDL window. The picture goes through two steps: nearest
// neighbour to a whole multiple, kept sharp, then a smooth step to the 4:3
// size, so pixels stay crisp at any window size. The steps are ours, straight
// into the window's own memory (its surface, which X11 shares with the
// server), and a new frame works out and sends only the part that changed: a
// clock's second costs a few thousand pixels, not the whole window.
#include "display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "hosts/common/clock/frame.h"
#include "hosts/common/picture/shown_picture.h"
#include "signal_wake.h"
#include "window_icon.h"
#include "x_errors.h"

namespace {

SDL_Window* window = nullptr;
ShownPicture box;   // where the scaled picture stands and what it last showed
// The window surface the last frame went into: a new one (the window was
// resized) holds nothing yet.
SDL_Surface* drawn_on = nullptr;
int drawn_w = 0, drawn_h = 0;
DisplayOptions options;
std::string failure;   // why the window could not be opened
bool pointer_shown = true;
Display* x_display = nullptr;   // on X11, the connection the window is on

// The window can be drawn to and asked about. A window destroyed under us,
// or one on a lost connection, is never touched again, by us or by SDL.
bool usable() { return window && !x_window_gone(); }

// On X11: Xlib's errors are ours to handle, and the window's destruction is
// an event we get to see.
void watch_x11() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    x_display = info.info.x11.display;
    x_errors_watch(info.info.x11.window);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

// Black around the picture.
void fill_bars(SDL_Surface* surface, const Viewport& v) {
    const int right = v.x + v.w, bottom = v.y + v.h;
    const SDL_Rect bars[] = {{0, 0, surface->w, v.y},
                             {0, bottom, surface->w, surface->h - bottom},
                             {0, v.y, v.x, v.h},
                             {right, v.y, surface->w - right, v.h}};
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
}

// The window's pixels as the scaler makes them (0x00RRGGBB), drawn into at once.
bool takes_scaled_pixels(const SDL_Surface* surface) {
    return surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch % 4 == 0;
}

void initial_size(int* w, int* h) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    // SDL's window sizes are in points, as --window's are: a pixel a point.
    opening_window_pixels(usable.w, usable.h, 96, options, w, h);
}

void set_icon() {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(kWindowIcon), kWindowIconSize,
                                                           kWindowIconSize, 32, kWindowIconSize * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool display_open(const DisplayOptions& wanted) {
    if (window) return true;   // asked again by each step of graphics start-up
    options = wanted;
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Quibbex II");
    // The picture is small and changes seldom: drawn by the processor into
    // the window's own memory it costs a few milliseconds a frame and no GPU
    // driver (which takes more memory than the whole game).
    // SDL_FRAMEBUFFER_ACCELERATION=1 in the environment still chooses one
    // (then SDL keeps a texture of the window's size besides).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Where no window system is named, none is looked for: SDL's attempts
    // would each say on the terminal why they failed. Only X11 is tried
    // where only it is named.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked || !*asked) {
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        const bool has_x11 = x11 && *x11, has_wayland = wayland && *wayland;
        if (!has_x11 && !has_wayland) {
            failure = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        if (!has_wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        failure = std::string("the display ") + (has_wayland ? wayland : x11) + " could not be opened";
    } else {
        failure = std::string("no window could be opened with SDL_VIDEODRIVER=") + asked;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    signal_wake_install();
    // Without a screen SDL falls back to drawing nowhere; that is no display
    // for a player, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strstr(asked, driver))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    int w, h;
    initial_size(&w, &h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("Quibbex II", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    watch_x11();
    SDL_SetWindowMinimumSize(window, 320, 240);
    set_icon();
    if (!SDL_GetWindowSurface(window)) {
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        frame_set_interval(static_cast<uint32_t>(1000 / mode.refresh_rate));
    frame_damaged();
    return true;
}

bool display_is_open() { return usable(); }

std::string display_failure() { return window ? "" : failure; }

void display_hide() {
    if (usable()) SDL_HideWindow(window);
}

void display_shut() {
    if (x_window_gone()) {
        // SDL would hide and destroy the window, and wait for the server to
        // confirm: forgotten instead; the program ends in a moment.
        window = nullptr;
        drawn_on = nullptr;
        return;
    }
    if (window) SDL_DestroyWindow(window);   // and its surface
    window = nullptr;
    drawn_on = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void display_toggle_fullscreen() {
    if (!usable()) return;
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    display_damaged();
}

void display_damaged() {
    box.whole = true;
    frame_damaged();
}

void display_system_event(const SDL_SysWMmsg* message) {
    if (message && message->subsystem == SDL_SYSWM_X11 && message->msg.x11.event.type == DestroyNotify)
        x_window_destroyed(message->msg.x11.event.xdestroywindow.window);
}

namespace {

bool mark_drawn = false;
HostTarget drawn_mark{};

// The focus mark: a yellow frame two pixels wide just outside the target's
// box, over the window's pixels, never in the game's picture.
void draw_mark(SDL_Surface* surface, const Viewport& v, const HostTarget& mark, SDL_Rect* bounds) {
    const int x1 = v.x + mark.x1 * v.w / kScreenWidth - 2, x2 = v.x + (mark.x2 + 1) * v.w / kScreenWidth + 1;
    const int y1 = v.y + mark.y1 * v.h / kScreenHeight - 2, y2 = v.y + (mark.y2 + 1) * v.h / kScreenHeight + 1;
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    const SDL_Rect sides[] = {{x1, y1, w, 2}, {x1, y2 - 1, w, 2}, {x1, y1, 2, h}, {x2 - 1, y1, 2, h}};
    SDL_FillRects(surface, sides, 4, SDL_MapRGB(surface->format, 255, 255, 0));
    *bounds = {x1, y1, w, h};
}

bool same_mark(const HostTarget* a, const HostTarget& b) {
    return a && a->x1 == b.x1 && a->y1 == b.y1 && a->x2 == b.x2 && a->y2 == b.y2;
}

// The picture is worked out again under a mark that went: two opposite
// corners of the box round it are made to differ from what was last shown,
// so the part that changed covers it (a few pixels wider, for the smooth
// step of the scaling), and not the whole window.
void forget_under(ShownPicture* shown, const HostTarget& mark) {
    ScreenImage& last = shown->source;
    if (last.pixels.empty()) return;
    const int corners[2][2] = {{mark.x1 - 3, mark.y1 - 3}, {mark.x2 + 3, mark.y2 + 3}};
    for (const auto& corner : corners) {
        const int x = std::clamp(corner[0], 0, last.width - 1), y = std::clamp(corner[1], 0, last.height - 1);
        last.pixels[static_cast<size_t>(y) * last.width + x] ^= 1;
    }
}

}  // namespace

bool display_present(const ScreenImage& picture, const HostTarget* mark) {
    if (!usable()) return false;
    SDL_Surface* const surface = SDL_GetWindowSurface(window);
    if (!surface) return false;
    // A mark that moved or went leaves its old pixels to be drawn again.
    if (mark_drawn && !same_mark(mark, drawn_mark)) forget_under(&box, drawn_mark);
    if (surface != drawn_on || surface->w != drawn_w || surface->h != drawn_h) {
        box.whole = true;
        drawn_on = surface;
        drawn_w = surface->w;
        drawn_h = surface->h;
    }
    WindowGeometry geometry{0, 0, surface->w, surface->h};
    SDL_GetWindowSize(window, &geometry.window_w, &geometry.window_h);
    const Viewport view = fit_viewport(geometry, picture.width, picture.height, options.integer_scale);
    if (view.w <= 0 || view.h <= 0) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    bool whole;
    PixelRect out;
    if (takes_scaled_pixels(surface)) {
        const int stride = surface->pitch / 4;
        uint32_t* const first = static_cast<uint32_t*>(surface->pixels) + static_cast<size_t>(view.y) * stride + view.x;
        out = shown_picture_draw(&box, picture, view, first, stride, &whole);
    } else {
        // Pixels of another kind: scaled aside, then converted as they go in.
        out = shown_picture_update(&box, picture, view, &whole);
    if (!out.empty()) {
            const int bytes = surface->format->BytesPerPixel;
            SDL_ConvertPixels(out.w, out.h, SDL_PIXELFORMAT_RGB888,
                              box.pixels.data() + static_cast<size_t>(out.y) * view.w + out.x, view.w * 4,
                              surface->format->format,
                              static_cast<uint8_t*>(surface->pixels) +
                                  static_cast<size_t>(view.y + out.y) * surface->pitch + (view.x + out.x) * bytes,
                              surface->pitch);
    }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_Rect mark_bounds{0, 0, 0, 0};
    if (whole) fill_bars(surface, view);
    mark_drawn = mark != nullptr;
    if (mark) {
        drawn_mark = *mark;
        draw_mark(surface, view, *mark, &mark_bounds);
    }
    if (whole) {
        SDL_UpdateWindowSurface(window);
    } else if (!out.empty() || mark) {
        SDL_Rect changed[2];
        int count = 0;
        if (!out.empty()) changed[count++] = {view.x + out.x, view.y + out.y, out.w, out.h};
        if (mark) changed[count++] = mark_bounds;
        SDL_UpdateWindowSurfaceRects(window, changed, count);
    }
    return true;
}

void display_show_pointer(bool visible) {
    if (!usable() || visible == pointer_shown) return;
    pointer_shown = visible;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

WindowGeometry display_geometry() {
    WindowGeometry g;
    if (!usable()) return g;
    SDL_GetWindowSize(window, &g.window_w, &g.window_h);
#if SDL_VERSION_ATLEAST(2, 26, 0)
    SDL_GetWindowSizeInPixels(window, &g.drawable_w, &g.drawable_h);
#else
        g.drawable_w = g.window_w;
        g.drawable_h = g.window_h;
#endif
    return g;
}

Viewport display_pointer_viewport() {
    return fit_viewport(display_geometry(), kScreenWidth, kScreenHeight, options.integer_scale);
}

// On X11 the wait is a poll of the connection itself: SDL's own wait reads
// the connection over and over, which costs more than the game's polling.
bool display_wait_for_events(uint32_t timeout_ms) {
    Display* const x = x_display;
    if (!x || !usable()) return false;
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 ||
        XEventsQueued(x, QueuedAlready) > 0)
        return true;
    // Flushing may itself read what the server sent into Xlib's queue, and
    // then the connection has nothing more to read: look once more without
    // waiting, or the wait would sleep through an event already here.
    XFlush(x);
    if (XEventsQueued(x, QueuedAfterReading) > 0) return true;
    pollfd fds[2] = {{ConnectionNumber(x), POLLIN, 0}, {signal_wake_fd(), POLLIN, 0}};
    poll(fds, signal_wake_fd() >= 0 ? 2 : 1, static_cast<int>(timeout_ms));
    signal_wake_drain();
    return true;
}

bool display_can_warp() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return usable() && !(driver && std::strcmp(driver, "wayland") == 0);
}

bool display_has_focus() {
    return usable() && (SDL_GetKeyboardFocus() == window || SDL_GetMouseFocus() == window);
}

void display_warp(int window_x, int window_y) {
    if (usable()) SDL_WarpMouseInWindow(window, window_x, window_y);
}

// Asked of the window system itself, so it holds before SDL has seen the
// pointer come in.
bool display_pointer_in_window(int* window_x, int* window_y) {
    if (!usable()) return false;
    int gx, gy, x, y, w, h;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    if (gx < x || gy < y || gx >= x + w || gy >= y + h) return false;
    *window_x = gx - x;
    *window_y = gy - y;
    return true;
}
