// pc_input_test.cpp: the mouse driver model, its wrappers, and the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "platform/conio.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "support/test_host.h"
#include "ui/mouse.h"

namespace {

class PcInput : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_reset();
        m_inregs = {};
        m_inregs.ax = 0;
        mouse_interrupt(&m_inregs, &m_outregs);
        while (kbhit()) getkey();
    }
};

TEST_F(PcInput, ResetReportsButtonsAndHidesThePointer) {
    EXPECT_EQ(m_outregs.bx, 3);
    EXPECT_FALSE(pc_screen.mouse_visible);

    test_host_reset();
    test_host.mouse_buttons = 0;
    m_inregs.ax = 0;
    mouse_interrupt(&m_inregs, &m_outregs);
    EXPECT_EQ(m_outregs.bx, 0);
}

TEST_F(PcInput, VisibilityIsACounterThatNeverPassesVisible) {
    struct Step {
        bool show;
        bool visible_after;
    };
    const Step steps[] = {
        {true, true},    // reset left it at -1
        {true, true},    // already visible: stays at 0
        {false, false},  // one hide is enough to hide again
        {false, false},
        {true, false},   // two hides need two shows
        {true, true},
    };
    for (const Step& step : steps) {
        step.show ? m_showcur() : m_hidecur();
        EXPECT_EQ(pc_screen.mouse_visible, step.visible_after);
    }
}

TEST_F(PcInput, PositionStaysInsideTheScreenRange) {
    const struct {
        int x, y, want_x, want_y;
    } cases[] = {
        {100, 200, 100, 200}, {-5, -5, 0, 0}, {700, 400, 639, 349}, {639, 349, 639, 349},
    };
    for (const auto& c : cases) {
        test_host_move(c.x, c.y);
        m_readloc();
        EXPECT_EQ(mse_xin, c.want_x);
        EXPECT_EQ(mse_yin, c.want_y);
    }
}

// The menu and the help pages read the position, the clock or the keyboard
// in the same cycle as the buttons: a tap whose press and release arrive
// together is still seen by the button read.
TEST_F(PcInput, ATapIsSeenByTheButtonReadWhateverElseIsPolled) {
    test_host_button(1, true);
    test_host_button(1, false);
    m_readloc();
    kbhit();
    time_of_day now;
    gettime(&now);
    EXPECT_EQ(m_keyprs(0), 2);
    m_readloc();
    EXPECT_EQ(m_keyprs(0), 0);
}

// A name being typed reads only the keyboard: a click made meanwhile goes
// by as on the PC, and the next look at the buttons finds them up, with the
// pointer where it went.
TEST_F(PcInput, AClickDuringABlockingKeyReadIsNotActedOnLater) {
    test_host_move(100, 100);
    test_host_button(0, true);
    test_host_button(0, false);
    test_host_key_at('x', test_host.now_ms + 300);
    EXPECT_EQ(getkey(), 'x');
    m_readloc();
    EXPECT_EQ(mse_xin, 100);
    EXPECT_EQ(m_keyprs(0), 0);
    EXPECT_EQ(m_keyprs(0), 0);
}

// A delay of 200 ms or more is a pause: what the mouse did in it, or had
// queued when it began, reaches the driver unseen. The press animation's
// shorter waits leave every click for the reads after them.
TEST_F(PcInput, ATapInsideAPauseIsNeverSeenAndAHoldAcrossItIsHeld) {
    struct Case {
        const char* name;
        uint16_t delay_ms;
        bool handed_before;   // the tap reached the PC before the delay began
        bool release_after;   // released only after the first read that follows
        int16_t first_read, second_read;
    };
    const Case cases[] = {
        {"a tap in a 100 ms wait", 100, false, false, 1, 0},
        {"a tap in a 199 ms wait", 199, false, false, 1, 0},
        {"a tap in a 200 ms pause", 200, false, false, 0, 0},
        {"a tap in a 2000 ms pause", 2000, false, false, 0, 0},
        {"a tap waiting when a pause begins", 2000, true, false, 0, 0},
        {"a tap waiting when a short wait begins", 45, true, false, 1, 0},
        {"a press in a pause, released after it", 2000, false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_host_reset();
        test_host_button(0, true);
        if (!c.release_after) test_host_button(0, false);
        if (c.handed_before) kbhit();
        delay(c.delay_ms);
        EXPECT_EQ(m_keyprs(0), c.first_read);
        if (c.release_after) test_host_button(0, false);
        EXPECT_EQ(m_keyprs(0), c.second_read);
    }
}

// A pause ends at its last millisecond: a tap stamped then came in it and is
// never seen, one stamped a millisecond later came after it and is a click.
TEST_F(PcInput, APauseTakesATapStampedAtItsLastMillisecond) {
    for (const uint32_t past_end : {0u, 1u}) {
        SCOPED_TRACE(past_end);
        test_host_reset();
        const uint32_t at = test_host.now_ms + 2000 + past_end;
        test_host.queued.push_back({HostEventType::ButtonDown, 0, 0, 0, 0, at});
        test_host.queued.push_back({HostEventType::ButtonUp, 0, 0, 0, 0, at});
        delay(2000);
        EXPECT_EQ(m_keyprs(0), past_end ? 1 : 0);
        EXPECT_EQ(m_keyprs(0), 0);
    }
}

// Keys typed with a click reach the buffer one a poll; the click is not held
// behind them.
TEST_F(PcInput, KeysNeverHoldMouseInputBack) {
    test_host_key('a');
    test_host_key('b');
    test_host_key('c');
    test_host_button(0, true);
    test_host_button(0, false);
    EXPECT_EQ(m_keyprs(0), 1) << "the first poll after the click sees it";
    EXPECT_EQ(m_keyprs(0), 0);
    std::string keys;
    while (kbhit()) keys += static_cast<char>(getkey());
    EXPECT_EQ(keys, "abc");
}

TEST_F(PcInput, AnyButtonIsAPressAndReleaseIsSeenByALaterPoll) {
    for (int button = 0; button < 3; ++button) {
        test_host_button(button, true);
        test_host_button(button, false);  // a tap between two polls
        EXPECT_EQ(m_keyprs(0), 1 << button) << "button " << button;
        EXPECT_EQ(m_keyprs(0), 0);
    }
}

// The press-wait loop reads the position, then the clock, then the buttons,
// each a poll of its own: a move and a press arriving together must still be
// tested at the position of the press, whichever poll takes them.
TEST_F(PcInput, APressArrivingWithItsMoveIsSeenWhereItHappened) {
    for (int arrive_before = 0; arrive_before < 3; ++arrive_before) {
        SCOPED_TRACE(arrive_before);
        test_host_reset();
        test_host_move(10, 10);
        m_readloc();
        int16_t buttons = 0;
        for (int cycle = 0; cycle < 10 && buttons == 0; ++cycle) {
            for (int poll = 0; poll < 3 && buttons == 0; ++poll) {
                if (cycle == 0 && poll == arrive_before) {
                    test_host_move(200, 150);
                    test_host_button(0, true);
                }
                if (poll == 0) m_readloc();
                if (poll == 1) {
                    time_of_day now;
                    gettime(&now);
                    kbhit();
                }
                if (poll == 2) buttons = m_keyprs(0);
            }
        }
        EXPECT_EQ(buttons, 1);
        EXPECT_EQ(mse_xin, 200);
        EXPECT_EQ(mse_yin, 150);
        test_host_button(0, false);
        while (m_keyprs(0)) {}
    }
}

TEST_F(PcInput, PressPositionIsWhereTheButtonWentDown) {
    test_host_move(10, 20);
    test_host_button(0, true);
    test_host_move(30, 40);
    test_host_button(0, false);
    m_readloc();  // the move; a position read takes no button change
    EXPECT_EQ(mse_xin, 10);
    EXPECT_EQ(m_keyprs(0), 1);
    EXPECT_EQ(x_lstprs[0], 10);
    EXPECT_EQ(y_lstprs[0], 20);
    EXPECT_EQ(m_keyprs(0), 1) << "the move after the press comes first";
    m_readloc();
    EXPECT_EQ(mse_xin, 30);
    EXPECT_EQ(m_keyprs(0), 0);
}

TEST_F(PcInput, SetLocationMovesThePointerAndTellsTheHost) {
    m_setloc(320, 65);
    EXPECT_EQ(test_host.warp_x, 320);
    EXPECT_EQ(test_host.warp_y, 65);
    m_readloc();
    EXPECT_EQ(mse_xin, 320);
    EXPECT_EQ(mse_yin, 65);
    EXPECT_EQ(m_inregs.cx, 320) << "inputs stay in the register block";
}

TEST_F(PcInput, GetkeyFoldsExtendedKeys) {
    const struct {
        int key;
        int16_t code;
    } cases[] = {
        {'a', 97}, {' ', 32}, {13, 13}, {8, 8}, {27, 27}, {130, 130},
        {256 + 83, 339}, {256 + 59, 315}, {256 + 72, 328}, {256 + 134, 390},
    };
    for (const auto& c : cases) {
        test_host_key(c.key);
        EXPECT_EQ(getkey(), c.code);
    }
}

TEST_F(PcInput, KbhitConsumesNothingAndExtendedKeysReadAsTwoBytes) {
    test_host_key(256 + 83);
    EXPECT_TRUE(kbhit());
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 0);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 83);
    EXPECT_FALSE(kbhit());
}

// The browser offers a phone's keyboard exactly while only a key can go on.
TEST_F(PcInput, TheHostSeesAWaitForAKeyOnlyWhileAKeyReadWaits) {
    screen_attach_host();
    test_host_key('a');
    kbhit();
    EXPECT_EQ(getch(), 'a');   // a key was there: no wait
    EXPECT_EQ(test_host.polls_waiting_for_key, 0);

    test_host_key_at('b', test_host.now_ms + 50);
    const int before = test_host.polls;
    EXPECT_EQ(getch(), 'b');
    EXPECT_EQ(test_host.polls_waiting_for_key, test_host.polls - before);
    EXPECT_GE(test_host.polls_waiting_for_key, 50);
    EXPECT_FALSE(pc_screen.waiting_for_key);

    const int waited = test_host.polls_waiting_for_key;
    kbhit();
    EXPECT_EQ(test_host.polls_waiting_for_key, waited) << "a look for a key is no wait for one";
}

// Keys reach the buffer one a poll: while the game reads no keys at most 15
// wait and further keys are dropped, but a burst the game reads as it comes
// (a paste into a name) loses none.
TEST_F(PcInput, AtMostFifteenKeysWaitAndFurtherKeysAreDropped) {
    for (int i = 0; i < 20; ++i) test_host_key(i < 14 ? 'a' : 256 + 59);
    for (int i = 0; i < 30; ++i) m_readloc();
    int read = 0;
    while (kbhit()) {
        const int16_t code = getkey();
        EXPECT_EQ(code, read < 14 ? 'a' : 315);
        ++read;
    }
    EXPECT_EQ(read, 15);
}

TEST_F(PcInput, ABurstOfKeysReadAsTheyComeLosesNone) {
    for (int i = 0; i < 20; ++i) test_host_key('a' + i);
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += static_cast<char>(getkey());
    EXPECT_EQ(keys, "abcdefghijklmnopqrst");
    EXPECT_FALSE(kbhit());
}

TEST_F(PcInput, AfterTheCloseKeysEndTheNameAndTheMouseEndsTheProgram) {
    test_host_key('A');
    test_host_close();
    EXPECT_TRUE(kbhit()) << "a key typed before the close still waits";
    EXPECT_EQ(getkey(), 'A');
    EXPECT_FALSE(kbhit()) << "no further key comes after the close";
    EXPECT_EQ(getkey(), 13);
    EXPECT_THROW(m_readloc(), TestHostExit);
    EXPECT_EQ(test_host.exit_status, 0);
}

// The name entry discards keys typed during the success pause; a close that
// came after them must not turn them into the name.
TEST_F(PcInput, KeysBeforeACloseAreStillDiscardedWhereTheGameDiscardsThem) {
    for (const int key : {'C', 'l', 'o', 's', 'e', 'r'}) test_host_key(key);
    test_host_close();
    int discarded = 0;
    while (kbhit()) {
        getkey();
        ++discarded;
    }
    EXPECT_EQ(discarded, 6);
    EXPECT_EQ(getkey(), 13) << "the blocking read that follows gets Enter";
}

}  // namespace
