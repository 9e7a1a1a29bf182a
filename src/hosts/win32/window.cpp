// window.cpp: the Win32 window. The picture is scaled as in the desktop
// game, by the hosts' own scaler (nearest neighbour to whole multiples,
// then one smooth step to the 4:3 box), into a DIB of the box's size; a
// frame works out and draws only what changed, 1:1 with StretchDIBits. The
// window is per-monitor DPI aware (the manifest says so): its client area
// is in real pixels, and WM_DPICHANGED resizes it.
#include "window.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "hosts/common/clock/frame.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/window_policy.h"
#include "hosts/common/picture/shown_picture.h"
#include "hosts/common/picture/viewport.h"
#include "hosts/common/schedule/schedule.h"
#include "hosts/common/window/window_input.h"
#include "platform/key_codes.h"
#include "gamepad.h"
#include "keys.h"

namespace {

// Turns Windows messages into game input and the game's picture into pixels on one window.
// window_pump and window_wait drain the thread's queue into on_message, which passes keys,
// characters and pointer events to the common input queue. window_present goes the other way: it
// updates the scaled copy in box and draws from it, and WM_PAINT redraws from that same copy
// without needing a new frame. These paths share the window handle, options and box, so
// window_open has to succeed before anything can be shown.
constexpr wchar_t kClassName[] = L"QuibbexII";

HWND window = nullptr;
DisplayOptions options;
bool pointer_shown = true;
bool fullscreen = false;
WINDOWPLACEMENT windowed_place = {};
LONG windowed_style = 0;
wchar_t pending_high = 0;   // the first half of a surrogate pair from WM_CHAR

ShownPicture box;                  // the scaled picture and where it stands

// A client rectangle starts at 0,0, so its right and bottom are its width and height. Window and
// drawable sizes are the same here because both are real pixels.
WindowGeometry geometry() {
    RECT client{};
    GetClientRect(window, &client);
    WindowGeometry g;
    g.window_w = g.drawable_w = client.right;
    g.window_h = g.drawable_h = client.bottom;
    return g;
}

// Worked out afresh from the current client area, so pointer positions follow a resize even before
// the next frame is presented.
Viewport pointer_viewport() { return fit_viewport(geometry(), kScreenWidth, kScreenHeight, options.integer_scale); }

// The window lost its picture: the next frame draws all of it.
void damaged() {
    box.whole = true;
    frame_damaged();
}

// Rows [out.y, out.y + out.h) and columns [out.x, out.x + out.w) of the box.
void blit(HDC dc, const PixelRect& out) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    // The full box width, even when fewer columns are drawn, because it sets the distance between
    // source rows. At 32 bits a pixel, rows need no padding.
    info.bmiHeader.biWidth = box.view.w;
    info.bmiHeader.biHeight = -out.h;   // top-down rows, starting at out.y
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetStretchBltMode(dc, COLORONCOLOR);
    // The source pointer already skips out.y rows, so the source y is 0 while the source x stays
    // out.x. For a box 640 wide standing at 80,0 and out = {10, 20, 30, 5}, reading starts at
    // pixel 12800, column 10, and lands at 90,20.
    StretchDIBits(dc, box.view.x + out.x, box.view.y + out.y, out.w, out.h, out.x, 0, out.w, out.h,
                  box.pixels.data() + static_cast<size_t>(out.y) * box.view.w, &info, DIB_RGB_COLORS, SRCCOPY);
}

// The whole client area: the box and the black bars around it.
void draw_all(HDC dc) {
    const WindowGeometry g = geometry();
    // No frame has been scaled yet, for instance when the first WM_PAINT comes during opening, so
    // the client area is plain black.
    if (box.pixels.empty()) {
        RECT all{0, 0, g.drawable_w, g.drawable_h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    const Viewport& v = box.view;
    // Top, bottom, left and right. With a 1000x600 client area and an 800x600 box at 100,0, the
    // first two are empty and skipped, and the others cover columns 0 to 99 and 900 to 999.
    const RECT bars[4] = {{0, 0, g.drawable_w, v.y},
                          {0, v.y + v.h, g.drawable_w, g.drawable_h},
                          {0, v.y, v.x, v.y + v.h},
                          {v.x + v.w, v.y, g.drawable_w, v.y + v.h}};
    for (const RECT& bar : bars)
        if (bar.right > bar.left && bar.bottom > bar.top)
            FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    blit(dc, PixelRect{0, 0, v.w, v.h});
}

// The keyboard pointer's focus mark, a yellow frame two pixels wide just
// outside its target's box, over the window's picture and never in it.
bool mark_on = false;
HostTarget mark{};

void draw_mark(HDC dc) {
    if (!mark_on || box.pixels.empty()) return;
    const Viewport& v = box.view;
    const int x1 = v.x + mark.x1 * v.w / kScreenWidth - 2, x2 = v.x + (mark.x2 + 1) * v.w / kScreenWidth + 2;
    const int y1 = v.y + mark.y1 * v.h / kScreenHeight - 2, y2 = v.y + (mark.y2 + 1) * v.h / kScreenHeight + 2;
    const RECT sides[4] = {{x1, y1, x2, y1 + 2}, {x1, y2 - 2, x2, y2}, {x1, y1, x1 + 2, y2}, {x2 - 2, y1, x2, y2}};
    const HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    for (const RECT& side : sides) FillRect(dc, &side, yellow);
    DeleteObject(yellow);
}

bool same_place(const HostTarget& a, const HostTarget& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

void hide() { ShowWindow(window, SW_HIDE); }

void toggle_fullscreen() {
    if (!fullscreen) {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof monitor;
        windowed_place.length = sizeof windowed_place;
        // Placement and style are saved before anything changes; if either query fails, the window
        // stays as it was.
        if (!GetWindowPlacement(window, &windowed_place) ||
            !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        windowed_style = GetWindowLongW(window, GWL_STYLE);
        // Only the frame bits are cleared; others, such as WS_VISIBLE, must survive.
        SetWindowLongW(window, GWL_STYLE, windowed_style & ~WS_OVERLAPPEDWINDOW);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen = true;
    } else {
        // The style goes back before the placement, so the saved rectangle applies to a framed
        // window again. The SetWindowPos after it moves nothing: SWP_FRAMECHANGED makes Windows
        // recompute the frame for the new style.
        SetWindowLongW(window, GWL_STYLE, windowed_style);
        SetWindowPlacement(window, &windowed_place);
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        fullscreen = false;
    }
    damaged();
}

WindowButton button_of(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return WindowButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return WindowButton::Right;
    default: return WindowButton::Middle;
    }
}

// Returns true when the key was the host's or the game's, so that
// DefWindowProc does not act on it too (F10 would open the system menu).
bool key_down(WPARAM virtual_key, LPARAM flags) {
    const bool repeat = (flags & (1 << 30)) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    const HostKey host = win32_host_key(static_cast<unsigned>(virtual_key), alt);
    // PrintScreen only comes as its release (WM_KEYUP); F12 is taken when pressed.
    if (host == HostKey::Screenshot && virtual_key == VK_SNAPSHOT) return true;
    if (host == HostKey::None && virtual_key == VK_F4 && alt) return false;   // Alt+F4 closes, as everywhere on Windows
    if (window_input_key(host, repeat)) return true;
    if (virtual_key == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000)) {
        input_key(kKeyBackTab);  // as the PC's keyboard gives it
        return true;
    }
    if (const int code = win32_game_key(static_cast<unsigned>(virtual_key))) {
        input_key(code);
        return true;
    }
    return false;
}

// Joins UTF-16 halves that arrive as two messages. D83D then DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600. A second half with no first is dropped, and an ordinary character after a lone
// first half is typed normally.
void typed(wchar_t unit) {
    char32_t character = unit;
    if (unit >= 0xD800 && unit < 0xDC00) {
        pending_high = unit;
        return;
    }
    if (unit >= 0xDC00 && unit < 0xE000) {
        if (!pending_high) return;
        character = 0x10000 + ((pending_high - 0xD800) << 10) + (unit - 0xDC00);
    }
    pending_high = 0;
    // TranslateMessage also makes WM_CHAR for Enter, Escape, Tab and Backspace. Their codes are
    // below 32 and give 0 here, so they are not entered twice after key_down.
    if (const int code = win32_game_char(character)) input_key(code);
}

LRESULT CALLBACK on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CLOSE: window_input_close(); return 0;
    case WM_DEVICECHANGE: gamepad_devices_changed(); break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        draw_all(dc);
        draw_mark(dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;   // the picture and its bars cover everything
    case WM_SIZE:
        damaged();
        return 0;
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        damaged();
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
        limits->ptMinTrackSize = {320, 240};
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT) {
            SetCursor(pointer_shown ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: window_input_pointer(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
        window_input_button(down, button_of(message), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!input_closed() && key_down(wparam, lparam)) return 0;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wparam == VK_SNAPSHOT && !input_closed()) {
            host_screenshot();
            return 0;
        }
        break;
    case WM_SYSCHAR:
        if (wparam == VK_RETURN) return 0;   // Alt+Enter, without the system's beep
        break;
    case WM_CHAR:
        if (!input_closed()) typed(static_cast<wchar_t>(wparam));
        return 0;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// The common opening rule on the work area, which a per-monitor aware
// window sees in real pixels; --window asks for points.
void initial_client_size(UINT dpi, int* w, int* h) {
    // These values stand if the work area cannot be read.
    RECT usable{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &usable, 0);
    opening_window_pixels(usable.right - usable.left, usable.bottom - usable.top, static_cast<int>(dpi), options, w, h);
}

UINT system_dpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

void move_pointer(int window_x, int window_y) {
    POINT at{window_x, window_y};
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
}

bool pointer_inside(int* window_x, int* window_y) {
    POINT at;
    RECT client;
    // PtInRect excludes the right and bottom edges: in an 800 wide client area x runs from 0 to
    // 799. The outputs are written only on success.
    if (!GetCursorPos(&at) || !ScreenToClient(window, &at) || !GetClientRect(window, &client) || !PtInRect(&client, at))
        return false;
    *window_x = at.x;
    *window_y = at.y;
    return true;
}

bool in_front() { return GetForegroundWindow() == window; }

}  // namespace

bool window_open(const DisplayOptions& wanted) {
    if (window) return true;   // asked again by each step of graphics start-up
    options = wanted;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW type = {};
    type.cbSize = sizeof type;
    type.style = CS_HREDRAW | CS_VREDRAW;
    type.lpfnWndProc = on_message;
    type.hInstance = instance;
    type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    type.lpszClassName = kClassName;
    if (!RegisterClassExW(&type) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    const UINT dpi = system_dpi();
    int w, h;
    initial_client_size(dpi, &w, &h);
    RECT frame{0, 0, w, h};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    WindowSide side;
    side.geometry = geometry;
    side.pointer_viewport = pointer_viewport;
    side.toggle_fullscreen = toggle_fullscreen;
    side.hide = hide;
    side.may_move_pointer = in_front;
    side.move_pointer = move_pointer;
    side.pointer_inside = pointer_inside;
    window_input_use(side);
    window = CreateWindowExW(0, kClassName, L"Quibbex II", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    if (!window) return false;
    // Centred on the work area, as the desktop game's window is.
    RECT usable{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &usable, 0)) {
        const int fw = frame.right - frame.left, fh = frame.bottom - frame.top;
        SetWindowPos(window, nullptr, usable.left + std::max(0L, (usable.right - usable.left - fw) / 2),
                     usable.top + std::max(0L, (usable.bottom - usable.top - fh) / 2), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    }
    ShowWindow(window, SW_SHOWNORMAL);
    if (options.fullscreen) toggle_fullscreen();
    UpdateWindow(window);
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
        frame_set_interval(1000 / mode.dmDisplayFrequency);
    damaged();
    return true;
}

bool window_is_open() { return window != nullptr; }

void window_shut() {
    if (window) DestroyWindow(window);
    window = nullptr;
}

void window_pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    gamepad_poll();
}

// A controller sends no message: while one is in, a wait wakes to poll it
// at the display's rate.
constexpr uint32_t kGamepadPollMs = 16;

void window_wait(uint32_t timeout_ms) {
    if (gamepad_in()) timeout_ms = std::min(timeout_ms, kGamepadPollMs);
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout_ms == UINT32_MAX ? INFINITE : timeout_ms, QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    window_pump();
}

bool window_present(const ScreenImage& picture, const HostTarget* focus) {
    if (!window) return false;
    const Viewport view = fit_viewport(geometry(), picture.width, picture.height, options.integer_scale);
    if (view.w <= 0 || view.h <= 0) return false;
    bool whole;
    const PixelRect out = shown_picture_update(&box, picture, view, &whole);
    // A mark that moved or went: the picture, already scaled, goes out whole
    // over its old place.
    const bool mark_moved = mark_on != (focus != nullptr) || (focus && !same_place(*focus, mark));
    mark_on = focus != nullptr;
    if (focus) mark = *focus;
    HDC dc = GetDC(window);
    if (!dc) return false;
    if (whole || mark_moved)
        draw_all(dc);
    else if (!out.empty())
        blit(dc, out);
    draw_mark(dc);
    ReleaseDC(window, dc);
    ValidateRect(window, nullptr);
    return true;
}

void window_show_pointer(bool shown_now) {
    if (!window || shown_now == pointer_shown) return;
    pointer_shown = shown_now;
    POINT at;
    // WM_SETCURSOR waits for the mouse to move, so the change is applied at once, but only over
    // this window, leaving other programs' cursors alone.
    if (GetCursorPos(&at) && WindowFromPoint(at) == window)
        SetCursor(pointer_shown ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)) : nullptr);
}

void window_pointer_moved_by_game(int x, int y) {
    if (window) window_input_pointer_moved_by_game(x, y);
}

void window_pointer_placed_by_keys(int x, int y) {
    if (window) window_input_pointer_placed_by_keys(x, y);
}
