// test_host.h: a small in-process host for unit tests of the PC and the game's
// models. Time is virtual: each poll adds 1 ms, a delay its length. Tests
// queue input and inspect what the host was told.
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/host.h"

// An hour of virtual time without input: far beyond any wait a test means to
// make, and reached in well under a second of real time.
constexpr uint32_t kTestHostIdleBudgetMs = 3600u * 1000u;

struct TestHost {
    const HostScreen* screen = nullptr;
    uint32_t now_ms = 0;
    int64_t calendar_seconds = 0;    // local time is derived from it (UTC)
    bool display_ok = true;
    int mouse_buttons = 3;
    bool memory_ok = true;
    // Input the test made, handed over as every host does: all of it that
    // has arrived, in order, at the next poll, each event stamped with its
    // arrival. An event arrives at the poll after the test queued it, or at
    // its own at_ms or queued_from_ms if later (inside a delay, say); one
    // pushed here with at_ms 0 arrives at the poll that hands it over.
    std::deque<HostEvent> queued;
    HostWait last_wait;              // what the PC allowed at the last poll
    uint32_t queued_from_ms = 0;     // nothing arrives before virtual time reaches this
    std::string stdout_text;
    std::vector<HostNotice> notices;  // what the game told its host, in order
    int polls = 0;
    int polls_waiting_for_key = 0;   // of which the game was waiting for a key
    int warp_x = -1, warp_y = -1;
    // Called when the program would end; tests that expect it throw from here.
    int exit_status = -1;
    // Virtual time since input was last handed over (or since the reset);
    // past the budget the game is waiting for input the test never gives.
    uint32_t idle_since_ms = 0;
    uint32_t idle_budget_ms = kTestHostIdleBudgetMs;
};

extern TestHost test_host;

// Also forgets the PC's queued input, keys and a window close.
void test_host_reset();
// test_host_reset, then graphics on at 640x350 in 16 colours, as the game
// starts them: the start of every test that draws.
void test_host_graphics();
void test_host_key(int key);
void test_host_key_at(int key, uint32_t at_ms);  // arrives once virtual time reaches at_ms
void test_host_move(int x, int y);
void test_host_button(int button, bool down);
void test_host_close();   // the player closed the window

// Thrown by host_exit so a test can see the program end.
struct TestHostExit {
    int status;
};

// Thrown by a poll or delay past the idle budget: the test fails there, with
// this message, instead of waiting for ever.
struct TestHostStalled : std::runtime_error {
    using std::runtime_error::runtime_error;
};
