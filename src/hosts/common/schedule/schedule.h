// schedule.h: the schedule every windowed host keeps, in schedule.cpp (the
// host.h functions: poll, show, wait, delay, the time of day), and the back
// end each window system gives it: an SDL or Win32 window, or a browser
// page. The back end only moves things between the window system and the
// input queue, the frame and the pointer; when to do so is the schedule's.
#pragma once

#include <cstdint>

#include "hosts/common/options/options.h"
#include "hosts/common/picture/picture.h"
#include "platform/host.h"

inline constexpr uint32_t kBackendForever = UINT32_MAX;

// The window system, implemented by each windowed host.
bool backend_open(const DisplayOptions& options);   // asked again by each step of start-up
bool backend_is_open();
void backend_pump();                                // take what the window system has now
// Waits up to timeout_ms (kBackendForever: no limit) for the window system
// to have something, and takes it. for_player: the game waits for the
// player (a poll's sleep, the farewell); otherwise only for time to pass (a
// delay, a game running ahead of the real clock), which input need not end.
void backend_wait(uint32_t timeout_ms, bool for_player);
// Shows the screen as it is at now_ms (frame_picture); true: the frame went
// out. A back end that draws at a frame of its own (the page's animation
// frame) asks for one and returns false, and marks the frame shown
// (frame_shown) when it draws it.
bool backend_present(const HostScreen& screen, uint32_t now_ms);
void backend_show_pointer(bool shown);
void backend_warp(int x, int y);                    // the game moved the pointer to screen pixel (x, y)
// The keyboard pointer put the game's pointer at screen pixel (x, y): the
// window's own pointer follows where its system lets a program move it.
void backend_place_pointer(int x, int y);
void backend_write_stdout(const char* text);        // start-up messages
// Before the farewell: what the program leaves where it was started from.
// line_open: standard output's last line has no newline yet.
void backend_print_end(const HostScreen& screen, bool farewell, bool line_open);
void backend_shut();
// A replay (replay_feed.h) has handed over the last of its recording.
void backend_replay_over();

// Given by the schedule to the end of a session (session.h).
const HostScreen* schedule_screen();
bool schedule_farewell_on_show();   // the game showed graphics and is back in text mode
bool schedule_stdout_line_open();   // standard output's last line has no newline yet
// Keeps the screen on show until a key or a click, or the window closes;
// for_good: until the window closes. What the player does meanwhile is
// dropped.
void schedule_farewell(bool for_good);

// Given by the session to the back end: PrintScreen's two pictures.
void host_screenshot();
