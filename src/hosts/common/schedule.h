// schedule.h: the schedule every windowed host keeps, in schedule.cpp (the
// host.h functions: poll, show, wait, delay, the farewell), and the back end
// each window system gives it. The back end only moves things between the
// window system and the input queue, the frame and the pointer; when to do
// so is the schedule's.
#pragma once

#include <cstdint>

#include "hosts/common/options.h"
#include "hosts/common/picture.h"
#include "platform/host.h"

inline constexpr uint32_t kBackendForever = UINT32_MAX;

// The window system, implemented by each windowed host.
bool backend_open(const DisplayOptions& options);   // asked again by each step of start-up
bool backend_is_open();
void backend_pump();                                // take what the window system has now
// Waits up to timeout_ms (kBackendForever: no limit) for the window system
// to have something, and takes it.
void backend_wait(uint32_t timeout_ms);
bool backend_present(const ScreenImage& picture);   // true: the frame went out
void backend_show_pointer(bool shown);
void backend_warp(int x, int y);                    // the game moved the pointer to screen pixel (x, y)
void backend_write_stdout(const char* text);        // start-up messages
// Before the farewell: what the program leaves where it was started from.
// line_open: standard output's last line has no newline yet.
void backend_print_end(const HostScreen& screen, bool farewell, bool line_open);
void backend_shut();

// Given by the schedule to the back end: PrintScreen's two pictures.
void host_screenshot();
