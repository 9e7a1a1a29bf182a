// pc_wait_test.cpp: how long the PC lets the host sleep at a poll, from what
// the game did since the last event.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/conio.h"
#include "platform/poll.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "support/test_host.h"
#include "ui/mouse.h"

namespace {

// The game's loops that wait for the player: the position read, then the
// button read, again and again.
void idle_polls(int loops) {
    for (int i = 0; i < loops; ++i) {
        pc_poll(PcPoll::Position);
        pc_poll(PcPoll::Buttons);
    }
}

void read_clock() {
    time_of_day now;
    gettime(&now);
}

struct WaitCase {
    const char* name;
    std::function<void()> game;       // what the game did, from a settled start
    PcPoll next;                      // the poll that follows
    bool may_wait;
    // The deadline relative to the time of that poll; -1 none, 0 "now".
    int deadline_in_ms;
};

class PcWait : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_reset();
        m_inregs = {};
        mouse_interrupt(&m_inregs, &m_outregs);
        test_host.now_ms = 5000;
        idle_polls(20);
    }
};

TEST_F(PcWait, TheDeadlineFollowsWhatTheGameDidSinceTheLastEvent) {
    const WaitCase cases[] = {
        {"only the mouse read, settled", [] {}, PcPoll::Position, true, -1},
        {"the keyboard polled, no key", [] { for (int i = 0; i < 20; ++i) kbhit(); }, PcPoll::Keyboard, true, -1},
        {"an event just came", [] { test_host_move(10, 10); idle_polls(1); }, PcPoll::Position, true, 0},
        {"an event, then the game settled", [] { test_host_move(10, 10); idle_polls(20); }, PcPoll::Buttons, true, -1},
        {"a delay: the game goes on by itself", [] { delay(100); }, PcPoll::Position, true, 0},
        {"a drawing: the game goes on by itself", [] { screen_touched(); idle_polls(1); }, PcPoll::Position, true, 0},
        {"mouse input queued for a read", [] { test_host_button(0, true); pc_poll(PcPoll::Keyboard); },
         PcPoll::Buttons, false, 0},
        {"a key waits for the keyboard poll", [] { test_host_key('a'); pc_poll(PcPoll::Position); },
         PcPoll::Keyboard, false, 0},
        {"keys typed together, still going into the buffer",
         [] {
             for (int key : {'a', 'b', 'c'}) test_host_key(key);
             pc_poll(PcPoll::Position);
         },
         PcPoll::Position, false, 0},
        {"a key waits, but the game reads the mouse", [] { test_host_key('a'); idle_polls(20); },
         PcPoll::Position, true, -1},
        {"a clock read is no wait for the player", [] {}, PcPoll::Clock, false, 0},
        {"the window closed", [] { test_host_close(); pc_poll(PcPoll::Keyboard); },
         PcPoll::Position, false, 0},
    };
    for (const WaitCase& c : cases) {
        SetUp();
        c.game();
        const uint32_t now = test_host.now_ms;
        const HostWait wait = pc_wait_for(c.next);
        EXPECT_EQ(wait.may_wait, c.may_wait) << c.name;
        if (!c.may_wait) continue;
        if (c.deadline_in_ms < 0)
            EXPECT_EQ(wait.deadline_ms, kHostNoDeadline) << c.name;
        else
            EXPECT_EQ(wait.deadline_ms, now + c.deadline_in_ms) << c.name;
        // What the host is told at the poll itself, one millisecond on.
        pc_poll(c.next);
        EXPECT_EQ(test_host.last_wait.may_wait, wait.may_wait) << c.name;
    }
}

// The clock panel reads the time of day: the wait ends when the second it
// read turns, to the millisecond, and not before the game has read it again.
TEST_F(PcWait, AClockReadLetsTheWaitLastUntilItsSecondTurns) {
    test_host.now_ms = 61233;   // 233 ms into a second
    read_clock();
    const uint32_t read_at = test_host.now_ms;
    idle_polls(20);
    ASSERT_LT(test_host.now_ms, read_at - read_at % 1000 + 1000) << "still within the second read";
    const HostWait before = pc_wait_for(PcPoll::Position);
    EXPECT_TRUE(before.may_wait);
    EXPECT_EQ(before.deadline_ms, read_at - read_at % 1000 + 1000);

    test_host.now_ms = read_at - read_at % 1000 + 1000;   // the second has turned
    EXPECT_EQ(pc_wait_for(PcPoll::Position).deadline_ms, test_host.now_ms) << "no sleep until it is read";
    read_clock();
    idle_polls(20);
    EXPECT_EQ(pc_wait_for(PcPoll::Position).deadline_ms, read_at - read_at % 1000 + 2000);

    test_host_move(1, 1);
    idle_polls(20);
    EXPECT_EQ(pc_wait_for(PcPoll::Position).deadline_ms, kHostNoDeadline) << "an event forgets the clock";
}

// A game that stops reading the clock (the name entry after a puzzle) waits
// for the player alone, soon after the second it last read has turned.
TEST_F(PcWait, AClockNoLongerReadHoldsNoWait) {
    read_clock();
    const uint32_t turns = test_host.now_ms - test_host.now_ms % 1000 + 1000;
    test_host.now_ms = turns + 50;
    idle_polls(20);
    EXPECT_LT(test_host.now_ms, turns + 100);
    EXPECT_EQ(pc_wait_for(PcPoll::Keyboard).deadline_ms, test_host.now_ms) << "it may still read it";
    for (int i = 0; i < 20; ++i) kbhit();
    EXPECT_EQ(pc_wait_for(PcPoll::Keyboard).deadline_ms, kHostNoDeadline);
}

}  // namespace
