// display.cpp: the SDL window and renderer. The picture goes through two
// steps: nearest neighbour to a whole multiple, kept sharp, then a smooth
// step to the 4:3 size, so pixels stay crisp at any window size. The steps
// are ours, into a texture of the scaled size, and a new frame works out only
// the part that changed: a clock's second costs a few thousand pixels, not
// the whole window.
#include "display.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "hosts/common/frame.h"
#include "hosts/common/shown_picture.h"
#include "signal_wake.h"
#include "window_icon.h"
#include "x_errors.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* scaled = nullptr;   // the box's pixels, one texel a drawable pixel
int scaled_w = 0, scaled_h = 0;
ShownPicture box;                // the scaled picture and where it stands
bool drawing_persists = false;   // the software renderer keeps the last frame between presents
DisplayOptions options;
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

// A streaming or target texture of the size asked, made anew when it changes.
SDL_Texture* texture(SDL_Texture* current, int* have_w, int* have_h, int w, int h, int access,
                     SDL_ScaleMode mode) {
    if (current && *have_w == w && *have_h == h) return current;
    if (current) SDL_DestroyTexture(current);
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, access, w, h);
    if (made) SDL_SetTextureScaleMode(made, mode);
    *have_w = made ? w : 0;
    *have_h = made ? h : 0;
    return made;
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
    // driver (which takes more memory than the whole game). SDL_RENDER_DRIVER
    // and SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    signal_wake_install();
    // Without a screen SDL falls back to drawing nowhere; that is no display
    // for a player, unless asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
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
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_RendererInfo info{};
    drawing_persists = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        frame_set_interval(static_cast<uint32_t>(1000 / mode.refresh_rate));
    frame_damaged();
    return true;
}

bool display_is_open() { return usable(); }

void display_hide() {
    if (usable()) SDL_HideWindow(window);
}

void display_shut() {
    if (x_window_gone()) {
        // SDL would hide and destroy the window, and wait for the server to
        // confirm: forgotten instead; the program ends in a moment.
        scaled = nullptr;
        renderer = nullptr;
        window = nullptr;
        return;
    }
    if (scaled) SDL_DestroyTexture(scaled);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    scaled = nullptr;
    renderer = nullptr;
    window = nullptr;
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

bool display_present(const ScreenImage& picture) {
    if (!window) return false;
    const WindowGeometry geometry = display_geometry();
    const Viewport view = fit_viewport(geometry, picture.width, picture.height, options.integer_scale);
    if (view.w <= 0 || view.h <= 0) return false;
    scaled = texture(scaled, &scaled_w, &scaled_h, view.w, view.h, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest);
    if (!scaled) return false;
    bool whole;
    const PixelRect out = shown_picture_update(&box, picture, view, &whole);
    if (!out.empty()) {
        const SDL_Rect rect{out.x, out.y, out.w, out.h};
        SDL_UpdateTexture(scaled, &rect, box.pixels.data() + static_cast<size_t>(out.y) * view.w + out.x,
                          view.w * 4);
    }

    const bool all = whole || !drawing_persists;
    if (all) {
        const SDL_Rect target{view.x, view.y, view.w, view.h};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, scaled, nullptr, &target);
    } else if (!out.empty()) {
        // Drawn into the window's own memory, the rest of the last frame is still there.
        const SDL_Rect from{out.x, out.y, out.w, out.h};
        const SDL_Rect to{view.x + out.x, view.y + out.y, out.w, out.h};
        SDL_RenderCopy(renderer, scaled, &from, &to);
    }
    SDL_RenderPresent(renderer);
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
    if (SDL_GetRendererOutputSize(renderer, &g.drawable_w, &g.drawable_h) != 0) {
        g.drawable_w = g.window_w;
        g.drawable_h = g.window_h;
    }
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
