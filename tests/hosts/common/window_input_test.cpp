// window_input_test.cpp: a window's input (hosts/common/window/window_input.cpp) on
// a fake window system: a window of 1000 x 700 whose picture stands in a box
// of 800 x 600 at (100, 50), so that what the game sees of a pointer, a
// button or a key is exact, and the same for every window system.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/common/clock/game_clock.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/window/window_input.h"
#include "platform/host.h"
#include "platform/key_codes.h"

namespace {

// Checks that what happens in a window reaches the game's queue in screen pixels, and that the
// window is called back only when it should be. The fixture hands the input code a set of hooks
// that read and write this one global record; a test then calls the window_input functions and
// looks at both the record and the queued events. The fixture clears the record and installs the
// hooks anew before each test, so counts start from zero.
struct FakeWindow {
    int fullscreen_toggles = 0;
    int hides = 0;
    bool in_front = true;
    std::vector<std::pair<int, int>> pointer_moves;  // where the game put the system's pointer
    bool pointer_over = false;
    int pointer_x = 0, pointer_y = 0;  // where the player's pointer is, when over the window
} fake;

int screenshots = 0;

// Window and drawable are the same size, so one window point is one pixel and only the picture's
// box shifts or scales a position.
WindowGeometry geometry() {
    WindowGeometry g;
    g.window_w = g.drawable_w = 1000;
    g.window_h = g.drawable_h = 700;
    return g;
}

Viewport picture_box() {
    Viewport v;
    v.x = 100;
    v.y = 50;
    v.w = 800;
    v.h = 600;
    return v;
}

// Time stands still at 0, so no result depends on how long a test runs.
double fake_now() { return 0; }

// Takes the events off the queue, at most 32 in a call, so the next call returns only what was
// queued since.
std::vector<HostEvent> taken() {
    HostEvent out[32];
    const size_t count = input_take(out, 32);
    return std::vector<HostEvent>(out, out + count);
}

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        game_clock_use(fake_now);
        game_clock_start();
        fake = FakeWindow{};
        WindowSide side;
        side.geometry = geometry;
        side.pointer_viewport = picture_box;
        side.toggle_fullscreen = [] { ++fake.fullscreen_toggles; };
        side.hide = [] { ++fake.hides; };
        side.may_move_pointer = [] { return fake.in_front; };
        side.move_pointer = [](int x, int y) { fake.pointer_moves.push_back({x, y}); };
        side.pointer_inside = [](int* x, int* y) {
            *x = fake.pointer_x;
            *y = fake.pointer_y;
            return fake.pointer_over;
        };
        window_input_use(side);
    }
};

}  // namespace

// Stands outside the unnamed namespace so that the input code can link to it: the screenshot key
// arrives here by name, not through a hook.
void host_screenshot() { ++screenshots; }

// The box scales 800 x 600 down to 640 x 350: window x 500 is 400 into the box, and 400 * 640 /
// 800 = 320. One point left of the box gives -0.8, which must round down to -1; cut towards zero
// it would pass for column 0.
TEST_F(WindowInput, ThePointerIsMappedThroughThePicturesBox) {
    struct Case {
        int window_x, window_y, x, y;
    };
    // The box's corners and middle are the screen's; outside it, off the screen.
    const Case cases[] = {
        {100, 50, 0, 0}, {899, 649, 639, 349}, {500, 350, 320, 175}, {99, 49, -1, -1}, {900, 650, 640, 350}};
    for (const Case& c : cases) {
        window_input_pointer(c.window_x, c.window_y);
        const std::vector<HostEvent> events = taken();
        ASSERT_EQ(events.size(), 1u) << c.window_x << "," << c.window_y;
        EXPECT_EQ(events[0].type, HostEventType::PointerMove);
        EXPECT_EQ(events[0].x, c.x) << c.window_x << "," << c.window_y;
        EXPECT_EQ(events[0].y, c.y) << c.window_x << "," << c.window_y;
    }
}

TEST_F(WindowInput, EachButtonIsTheDriversAndPressesWhereItWasClicked) {
    EXPECT_EQ(driver_button_of(WindowButton::Left), 0);
    EXPECT_EQ(driver_button_of(WindowButton::Right), 1);
    EXPECT_EQ(driver_button_of(WindowButton::Middle), 2);
    EXPECT_EQ(driver_button_of(WindowButton::Other), -1);

    // A click first queues a move to its own place, then the button, so the game never sees a
    // press at an older position. Two clicks give four events; the third call adds none, not even
    // its move.
    window_input_button(true, WindowButton::Right, 500, 350);
    window_input_button(false, WindowButton::Right, 100, 50);
    window_input_button(true, WindowButton::Other, 500, 350);  // the driver has no such button
    const std::vector<HostEvent> events = taken();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, HostEventType::PointerMove);
    EXPECT_EQ(events[0].x, 320);
    EXPECT_EQ(events[1].type, HostEventType::ButtonDown);
    EXPECT_EQ(events[1].button, 1);
    EXPECT_EQ(events[2].type, HostEventType::PointerMove);
    EXPECT_EQ(events[2].x, 0);
    EXPECT_EQ(events[3].type, HostEventType::ButtonUp);
    EXPECT_EQ(input_presses(), 1u);
}

TEST_F(WindowInput, TheHostsOwnKeysAreTakenBeforeTheGameSeesAKey) {
    EXPECT_TRUE(window_input_key(HostKey::Fullscreen, false));
    // A held key still returns true, or the window would pass the repeat on to the game, but it
    // does not toggle again.
    EXPECT_TRUE(window_input_key(HostKey::Fullscreen, true));  // held: once
    EXPECT_TRUE(window_input_key(HostKey::Screenshot, false));
    EXPECT_TRUE(window_input_key(HostKey::Screenshot, true));
    EXPECT_EQ(fake.fullscreen_toggles, 1);
    EXPECT_EQ(screenshots, 1);
    EXPECT_EQ(input_presses(), 0u) << "the host's keys are no presses of the game";

    // False tells the window that the key is the game's; the press is counted here all the same.
    EXPECT_FALSE(window_input_key(HostKey::None, false));
    EXPECT_FALSE(window_input_key(HostKey::None, true));
    EXPECT_EQ(input_presses(), 1u) << "a key held down is one press";
    EXPECT_TRUE(taken().empty()) << "the window queues the game's key codes itself";
}

TEST_F(WindowInput, TheGameMovesThePointerOnlyOfAWindowInFront) {
    // The way back through the box: 100 + 320 * 800 / 640 = 500 and 50 + 175 * 600 / 350 = 350.
    window_input_pointer_moved_by_game(320, 175);
    ASSERT_EQ(fake.pointer_moves.size(), 1u);
    EXPECT_EQ(fake.pointer_moves[0], std::make_pair(500, 350));
    EXPECT_TRUE(taken().empty()) << "the game put it there: no move to queue";

    // Behind another program: the game learns where the pointer really is.
    fake.in_front = false;
    // The real pointer stands on the box's corner, screen (0, 0), so the event can't be mistaken
    // for the (320, 175) the game asked for.
    fake.pointer_over = true;
    fake.pointer_x = 100;
    fake.pointer_y = 50;
    window_input_pointer_moved_by_game(320, 175);
    EXPECT_EQ(fake.pointer_moves.size(), 1u);
    const std::vector<HostEvent> events = taken();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].x, 0);
    EXPECT_EQ(events[0].y, 0);
}

TEST_F(WindowInput, AClosedWindowHidesOnceAndTakesNothingMore) {
    window_input_close();
    window_input_close();
    EXPECT_EQ(fake.hides, 1);
    // After the close, neither the player's pointer and button nor the game's own move has any
    // effect: the queue holds the one Close.
    window_input_pointer(500, 350);
    window_input_button(true, WindowButton::Left, 500, 350);
    window_input_pointer_moved_by_game(0, 0);
    const std::vector<HostEvent> events = taken();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, HostEventType::Close);
    EXPECT_TRUE(fake.pointer_moves.empty());
}
