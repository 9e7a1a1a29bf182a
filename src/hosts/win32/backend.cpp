// backend.cpp: the Win32 window under the common schedule. The system
// timer runs at 1 ms while the game runs, so a wait or a delay ends when
// it should, not up to 15.6 ms late.
#include "hosts/common/schedule/schedule.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "ground/cp437.h"
#include "hosts/common/clock/frame.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/common/window/window_input.h"
#include "window.h"

namespace {

bool timer_fine = false;

void write_to_stdout(const char* text) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    std::fflush(stdout);
    DWORD written = 0;
    WriteFile(out, text, static_cast<DWORD>(std::char_traits<char>::length(text)), &written, nullptr);
}

std::wstring wide_of_cp437(const char* text) {
    std::string utf8;
    for (const char* c = text; *c; ++c) append_cp437(utf8, static_cast<uint8_t>(*c));
    std::wstring wide(utf8.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                           static_cast<int>(wide.size()));
    wide.resize(length > 0 ? length : 0);
    return wide;
}

}  // namespace

bool backend_open(const DisplayOptions& options) {
    if (!timer_fine) timer_fine = timeBeginPeriod(1) == TIMERR_NOERROR;
    return window_open(options);
}

bool backend_is_open() { return window_is_open(); }
void backend_pump() { window_pump(); }

void backend_wait(uint32_t timeout_ms, bool) {
    if (window_is_open()) {
        window_wait(timeout_ms);
        return;
    }
    // Without a window no key can come.
    input_close();
}

bool backend_present(const HostScreen& screen, uint32_t now_ms) {
    const KeyPointerFocus focus = key_pointer_focus(screen);
    return window_present(frame_picture(screen, now_ms), focus.on ? &focus.target : nullptr);
}
void backend_show_pointer(bool shown) { window_show_pointer(shown); }
void backend_warp(int x, int y) { window_pointer_moved_by_game(x, y); }
void backend_place_pointer(int x, int y) { window_pointer_placed_by_keys(x, y); }

// A program started from Explorer has no standard output to read, so a
// start-up message also comes as a message box (the window's text console
// shows it as well).
void backend_write_stdout(const char* text) {
    write_to_stdout(text);
    MessageBoxW(nullptr, wide_of_cp437(text).c_str(), L"Quibbex II", MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

void backend_print_end(const HostScreen&, bool, bool line_open) {
    if (line_open) write_to_stdout("\n");
}

void backend_replay_over() { window_input_replay_over(); }

void backend_shut() {
    window_shut();
    if (timer_fine) timeEndPeriod(1);
    timer_fine = false;
}
