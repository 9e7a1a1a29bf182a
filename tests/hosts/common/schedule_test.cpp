// schedule_test.cpp: the windowed hosts' schedule (hosts/common/schedule/schedule.cpp)
// on a fake window system with a fake real clock: no window and no real
// time, so every wait, frame and stamp is exact. The clocks run on from
// test to test, as they would in one long game; each test starts by putting
// the game clock in step with the real one.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "hosts/common/clock/frame.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/schedule/schedule.h"
#include "hosts/common/session/session.h"
#include "platform/host.h"

namespace {

// --- the screen the game draws on, in graphics mode unless a test says so
uint8_t pages[2][kScreenWidth * kScreenHeight];
uint8_t palette[16] = {1, 0, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
int visual_page = 0;
bool graphics_mode = true;
uint16_t text_cells[kTextColumns * kTextRows];
int cursor_column = -1, cursor_row = -1;
int mouse_x = 0, mouse_y = 0;
bool mouse_visible = true;
uint32_t generation = 0;
std::string no_state() { return "{}"; }
const HostScreen screen = {{pages[0], pages[1]}, palette, &visual_page, &graphics_mode, text_cells,
                           &cursor_column, &cursor_row, &mouse_x, &mouse_y, &mouse_visible, &generation, no_state};

void draw() {
    ++pages[0][generation % (kScreenWidth * kScreenHeight)];
    ++generation;
}

// --- the window system
struct Arrival {
    double at;
    std::function<void()> deliver;
};

struct Wait {
    double from;
    uint32_t timeout;
    bool for_player;
};

struct FakeWindow {
    double now = 0;                 // the real clock, in ms
    double late_ms = 0;             // how late a timed wait wakes
    double early_once_ms = 0;       // how early the next timed wait wakes
    std::vector<Arrival> arrivals;  // what the player will do, in time order
    std::vector<Wait> waits;
    std::vector<double> presents;   // when frames went out
} window;

double fake_now() { return window.now; }

void deliver_due() {
    while (!window.arrivals.empty() && window.arrivals.front().at <= window.now) {
        const Arrival next = window.arrivals.front();
        window.arrivals.erase(window.arrivals.begin());
        next.deliver();
    }
}

void key_at(double at, int code) {
    window.arrivals.push_back({at, [code] {
                                   input_count_press();
                                   input_key(code);
                               }});
}
void close_at(double at) { window.arrivals.push_back({at, [] { input_close(); }}); }

const bool clock_ready = [] {
    game_clock_use(fake_now);
    game_clock_start();
    host_attach(&screen);
    return true;
}();

}  // namespace

bool backend_open(const DisplayOptions&) { return true; }
bool backend_is_open() { return true; }
void backend_pump() { deliver_due(); }

void backend_wait(uint32_t timeout_ms, bool for_player) {
    window.waits.push_back({window.now, timeout_ms, for_player});
    const double end =
        timeout_ms == kBackendForever ? 1e300 : window.now + timeout_ms + window.late_ms - window.early_once_ms;
    window.early_once_ms = 0;
    if (!window.arrivals.empty() && window.arrivals.front().at <= end) {
        window.now = std::max(window.now, window.arrivals.front().at);
    } else if (timeout_ms == kBackendForever) {
        ADD_FAILURE() << "a wait for ever with nothing to come";
        input_close();
    } else {
        window.now = std::max(window.now, end);
    }
    deliver_due();
}

bool backend_present(const HostScreen& shown, uint32_t now_ms) {
    frame_picture(shown, now_ms);
    window.presents.push_back(window.now);
    return true;
}

void backend_show_pointer(bool) {}
void backend_warp(int, int) {}
void backend_place_pointer(int, int) {}
void backend_write_stdout(const char*) {}
void backend_print_end(const HostScreen&, bool, bool) {}
void backend_shut() {}
void backend_replay_over() {}
bool host_open_display() { return true; }
void session_events(const HostEvent*, size_t) {}
void session_notice(const HostNotice&) {}
void session_mark(const char*) {}
void session_no_race(const std::string&) { std::exit(2); }
void session_read_over() { std::exit(0); }
void session_answer_full() {}

// The end of a test's session, in a child process: how long the farewell
// stayed, and whether it waited at all.
double session_began = 0;
void session_end(int status) {
    if (schedule_farewell_on_show()) schedule_farewell(false);
    std::fprintf(stderr, "ended after %.0f ms with %zu waits\n", window.now - session_began, window.waits.size());
    std::exit(status);
}

namespace {

size_t poll(HostWait wait, std::vector<HostEvent>* events = nullptr) {
    HostEvent out[8];
    const size_t count = host_poll(HostPoll::Input, wait, out, 8);
    if (events) events->assign(out, out + count);
    return count;
}

constexpr HostWait kMayNotWait = {false, kHostNoDeadline};
HostWait until(uint32_t deadline) { return {true, deadline}; }

class Schedule : public testing::Test {
protected:
    // Lets real time catch up with the game's, then sleeps for a key: the
    // game clock jumps to its arrival, the real time.
    void SetUp() override {
        ASSERT_TRUE(clock_ready);
        window.late_ms = window.early_once_ms = 0;
        window.arrivals.clear();
        graphics_mode = true;
        window.now += ms_until(real_ms(), game_ms()) + 5;
        key_at(window.now + 1, 13);
        ASSERT_EQ(poll({}), 1u);
        ASSERT_EQ(game_ms(), real_ms());
        window.waits.clear();
        window.presents.clear();
        t0 = game_ms();
        start = window.now;
    }

    double real_since_start() const { return window.now - start; }

    uint32_t t0 = 0;    // game time, in step with the real clock
    double start = 0;   // real time then, on the fake clock
};

// A wait that wakes late or early changes nothing the game sees: the game
// clock stops at the deadline and never past it.
TEST_F(Schedule, SleepsForThePlayerUntilTheDeadline) {
    struct Case {
        const char* name;
        double late_ms, early_ms;
        size_t waits;
    };
    for (const Case& c : {Case{"on time", 0, 0, 1}, Case{"late", 7, 0, 1}, Case{"early", 0, 200, 2}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        window.late_ms = c.late_ms;
        window.early_once_ms = c.early_ms;
        EXPECT_EQ(poll(until(t0 + 500)), 0u);
        EXPECT_EQ(game_ms(), t0 + 500);
        EXPECT_EQ(real_since_start(), 500 + c.late_ms);
        ASSERT_EQ(window.waits.size(), c.waits);
        EXPECT_EQ(window.waits[0].timeout, 500u);
        EXPECT_TRUE(window.waits[0].for_player);
    }
}

TEST_F(Schedule, InputEndsTheSleepAtItsArrival) {
    for (const uint32_t deadline : {t0 + 500, kHostNoDeadline}) {
        SCOPED_TRACE(deadline);
        SetUp();
        key_at(start + 120, 'a');
        std::vector<HostEvent> events;
        ASSERT_EQ(poll({true, deadline}, &events), 1u);
        EXPECT_EQ(events[0].key, 'a');
        EXPECT_EQ(events[0].at_ms, t0 + 120);
        EXPECT_EQ(game_ms(), t0 + 120);
    }
    // What comes after the deadline waits for the next poll, stamped when it came.
    SetUp();
    key_at(start + 600, 'b');
    EXPECT_EQ(poll(until(t0 + 500)), 0u);
    EXPECT_EQ(game_ms(), t0 + 500);
    std::vector<HostEvent> events;
    ASSERT_EQ(poll({}, &events), 1u);
    EXPECT_EQ(events[0].at_ms, t0 + 600);
}

// A deadline the game clock has reached, or passed, allows no sleep.
TEST_F(Schedule, DeadlineReachedDoesNotSleep) {
    for (const int ahead : {1, 0, -5}) {
        SCOPED_TRACE(ahead);
        SetUp();
        EXPECT_EQ(poll(until(t0 + 1 + ahead)), 0u);
        EXPECT_EQ(window.waits.size(), ahead > 0 ? 1u : 0u);
        EXPECT_EQ(game_ms(), ahead > 0 ? t0 + 1 + ahead : t0 + 1);
    }
}

// A game that polls in a tight loop runs up to 20 ms ahead of the real
// clock, then one wait brings the real clock to it.
TEST_F(Schedule, BusyGameRunsAtMostTwentyMsAhead) {
    for (int i = 1; i <= 20; ++i) poll(kMayNotWait);
    EXPECT_EQ(game_ms(), t0 + 20);
    EXPECT_TRUE(window.waits.empty());
    poll(kMayNotWait);
    ASSERT_EQ(window.waits.size(), 1u);
    EXPECT_EQ(window.waits[0].timeout, 21u);
    EXPECT_FALSE(window.waits[0].for_player);
    EXPECT_EQ(real_ms(), game_ms());
    // A deadline already reached holds the game to the same lead.
    for (int i = 1; i <= 21; ++i) poll(until(game_ms()));
    EXPECT_EQ(window.waits.size(), 2u);
}

// The clock's turn: the game wakes, draws the new second, polls until it has
// settled and sleeps to the next turn. The frame goes out and the game sleeps
// again in that one wake-up, with no wait of its own for the real clock.
TEST_F(Schedule, TheClocksNewSecondIsShownAndSleptOnInOneWakeUp) {
    window.now += 20;   // the last frame is long gone
    ASSERT_EQ(poll(until(game_ms() + 1000)), 0u);   // asleep until the turn
    const uint32_t turn = game_ms();
    window.waits.clear();
    window.presents.clear();
    draw();
    for (int i = 0; i < kHostSettlingPolls + 3; ++i) poll(until(game_ms()));   // drawing, then settling
    ASSERT_EQ(poll(until(turn + 1000)), 0u);
    EXPECT_EQ(window.presents.size(), 1u);
    ASSERT_EQ(window.waits.size(), 1u) << "the first wait after the turn is for the next one";
    EXPECT_TRUE(window.waits[0].for_player);
    EXPECT_EQ(game_ms(), turn + 1000);
}

TEST_F(Schedule, DelayLastsItsLengthInRealTime) {
    for (const double late : {0.0, 7.0}) {
        SCOPED_TRACE(late);
        SetUp();
        window.late_ms = late;
        key_at(start + 100, 'k');
        host_delay(300);
        EXPECT_EQ(game_ms(), t0 + 300);
        EXPECT_EQ(real_since_start(), 300 + late);
        for (const Wait& wait : window.waits) EXPECT_FALSE(wait.for_player);
        // The key waited for the next poll, stamped when it came.
        std::vector<HostEvent> events;
        ASSERT_EQ(poll(kMayNotWait, &events), 1u);
        EXPECT_EQ(events[0].at_ms, t0 + 100);
    }
}

// A game clock left behind the real one by a late wake still gets the
// whole delay in real time.
TEST_F(Schedule, DelayAfterALateWakeIsStillWhole) {
    window.late_ms = 40;
    poll(until(t0 + 100));
    EXPECT_EQ(game_ms(), t0 + 100);
    window.late_ms = 0;
    const double before = window.now;
    host_delay(200);
    EXPECT_EQ(window.now - before, 200);
    EXPECT_EQ(game_ms(), t0 + 300);
    // Behind the real clock, a busy game does not wait at all.
    window.waits.clear();
    for (int i = 0; i < 30; ++i) poll(kMayNotWait);
    EXPECT_TRUE(window.waits.empty());
}

// A change goes out at once when a frame is due; a second one within the
// frame time goes out when it is due, before the game sleeps for the player.
TEST_F(Schedule, FramesGoOutOnceADisplayFrameAndBeforeASleep) {
    window.now += 20;   // the last frame is long gone
    draw();
    poll(kMayNotWait);
    ASSERT_EQ(window.presents.size(), 1u);
    const double first = window.presents[0];
    draw();
    key_at(first + 100, 'x');
    EXPECT_EQ(poll({}), 1u);
    ASSERT_EQ(window.presents.size(), 2u);
    EXPECT_EQ(window.presents[1], first + 16);
    ASSERT_EQ(window.waits.size(), 2u);
    EXPECT_EQ(window.waits[0].timeout, 16u);
    EXPECT_FALSE(window.waits[0].for_player);   // for the frame
    EXPECT_EQ(window.waits[1].timeout, kBackendForever);
    EXPECT_TRUE(window.waits[1].for_player);
    // Nothing changed: nothing goes out.
    poll(kMayNotWait);
    EXPECT_EQ(window.presents.size(), 2u);
}

// The clocks roll over after 49.7 days; sleeps, stamps, the lead and delays
// go on across it as anywhere else.
TEST_F(Schedule, ClocksRollOver) {
    host_delay(UINT32_MAX - 200 - t0);
    EXPECT_EQ(game_ms(), UINT32_MAX - 200);
    SetUp();
    ASSERT_GT(t0, UINT32_MAX - 200);
    key_at(start + 300, 'w');
    std::vector<HostEvent> events;
    ASSERT_EQ(poll(until(t0 + 400), &events), 1u);
    EXPECT_EQ(events[0].at_ms, t0 + 300);
    EXPECT_LT(game_ms(), 200u);
    EXPECT_EQ(game_ms(), t0 + 300);

    SetUp();
    EXPECT_EQ(poll(until(t0 + 500)), 0u);
    EXPECT_EQ(game_ms(), t0 + 500);

    host_delay(UINT32_MAX - 100 - game_ms());
    SetUp();
    for (int i = 0; i < 200; ++i) poll(kMayNotWait);
    EXPECT_EQ(game_ms(), t0 + 200);
    EXPECT_EQ(window.waits.size(), 9u);   // one each 21 polls
    SetUp();
    host_delay(UINT32_MAX - 50 - game_ms());
    SetUp();
    host_delay(300);
    EXPECT_EQ(game_ms(), t0 + 300);
    EXPECT_EQ(real_since_start(), 300);
}

// Times compare by their distance, so across the rollover too, up to
// 2^31 - 1 ms (24.8 days) apart; one more and the order is lost.
TEST(MsBefore, OrdersTimesUpTo24DaysApartAcrossTheRollover) {
    struct Case {
        uint32_t a, b;
        bool before;
        uint32_t until;   // ms_until(a, b)
    };
    for (const Case& c : {Case{5, 6, true, 1}, Case{6, 5, false, 0}, Case{7, 7, false, 0},
                          Case{UINT32_MAX, 0, true, 1}, Case{UINT32_MAX - 9, 20, true, 30}, Case{20, UINT32_MAX, false, 0},
                          Case{0, 0x7FFFFFFF, true, 0x7FFFFFFF}, Case{0x7FFFFFFF, 0, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        EXPECT_EQ(ms_before(c.a, c.b), c.before);
        EXPECT_EQ(ms_until(c.a, c.b), c.until);
    }
    EXPECT_TRUE(ms_before(0, 0x80000000));
    EXPECT_TRUE(ms_before(0x80000000, 0));
}

// In a child process, since a closed window stays closed.
TEST_F(Schedule, ClosedWindowWaitsNoMore) {
    EXPECT_EXIT(
        {
            close_at(start + 50);
            std::vector<HostEvent> events;
            const bool closed = poll({}, &events) == 1 && events[0].type == HostEventType::Close &&
                                events[0].at_ms == t0 + 50;
            window.waits.clear();
            session_began = window.now;
            poll({});
            poll(until(game_ms() + 1000));
            host_delay(1000);
            const bool moved = game_ms() == t0 + 50 + 2 + 1000;
            std::fprintf(stderr, "%s %s\n", closed ? "closed" : "not closed", moved ? "moved" : "not moved");
            graphics_mode = false;
            host_exit(3);
        },
        testing::ExitedWithCode(3), "closed moved\nended after 0 ms with 0 waits");
}

// The farewell (text mode after graphics) stays until a key, or a close.
TEST_F(Schedule, FarewellStaysUntilAKeyOrAClose) {
    struct Case {
        const char* name;
        std::function<void(double)> end;
    };
    for (const Case& c : {Case{"key", [](double at) { key_at(at, ' '); }}, Case{"close", close_at}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                poll(kMayNotWait);   // graphics on show
                graphics_mode = false;
                session_began = window.now;
                c.end(window.now + 2000);
                host_exit(0);
            },
            testing::ExitedWithCode(0), "ended after 2000 ms with [1-9][0-9]* waits");
    }
}

}  // namespace
