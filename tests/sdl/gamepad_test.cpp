// gamepad_test.cpp: SDL's game controllers as the keyboard pointer's actions
// (hosts/sdl/gamepad.cpp), on SDL's own virtual controller: plugged in while
// the game runs, its buttons and its stick through SDL's real mapping.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"
#include "gamepad.h"

namespace {

std::vector<int> queued_keys() {
    HostEvent out[32];
    const size_t count = input_take(out, 32);
    std::vector<int> keys;
    for (size_t i = 0; i < count; ++i)
        if (out[i].type == HostEventType::Key) keys.push_back(out[i].key);
    return keys;
}

void take_events() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) gamepad_take(e);
}

class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gamepad_start()) << SDL_GetError();
        take_events();
        input_discard();
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        take_events();
        gamepad_stop();
    }

    // A controller plugged in now: SDL's virtual one, held by the test to
    // set its buttons and axes.
    void plug_in() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        take_events();
    }

    void press(int button) {
        SDL_JoystickSetVirtualButton(stick, button, 1);
        take_events();
        SDL_JoystickSetVirtualButton(stick, button, 0);
        take_events();
    }

    void tilt(int axis, int value) {
        SDL_JoystickSetVirtualAxis(stick, axis, static_cast<Sint16>(value));
        take_events();
    }

    int device = -1;
    SDL_Joystick* stick = nullptr;
};

}  // namespace

TEST_F(Gamepad, OnePluggedInDuringPlayIsTakenAtOnce) {
    EXPECT_FALSE(gamepad_open());
    plug_in();
    EXPECT_TRUE(gamepad_open());
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(queued_keys(), std::vector<int>{kPadPress});
    SDL_JoystickClose(stick);
    stick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
    take_events();
    EXPECT_FALSE(gamepad_open());
}

TEST_F(Gamepad, ItsButtonsMoveAndPressThroughSdlsMapping) {
    plug_in();
    const struct {
        int button, action;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kPadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kPadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kPadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kPadRight},
        {SDL_CONTROLLER_BUTTON_A, kPadPress},
        {SDL_CONTROLLER_BUTTON_B, kPadEscape},
        {SDL_CONTROLLER_BUTTON_X, 0},
        {SDL_CONTROLLER_BUTTON_START, 0},
    };
    for (const auto& c : cases) {
        press(c.button);
        EXPECT_EQ(queued_keys(), c.action ? std::vector<int>{c.action} : std::vector<int>{}) << c.button;
    }
}

// The left stick moves once as it passes half way out, and again only once
// it came back inside a quarter.
TEST_F(Gamepad, TheLeftStickMovesOnceAPush) {
    plug_in();
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 20000);  // still pushed
    tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
    tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
    tilt(SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick does nothing
    EXPECT_EQ(queued_keys(), (std::vector<int>{kPadRight, kPadUp}));
}

TEST(GamepadStick, ItsBoundsAreExact) {
    struct Case {
        int value;
        int action;
        int held_after;
    };
    // From rest: half way out (16384) pushes, one short does not.
    const Case from_rest[] = {{16384, kPadRight, 1}, {16383, 0, 0}, {-16384, kPadLeft, -1}, {-16383, 0, 0}};
    for (const Case& c : from_rest) {
        int held = 0;
        EXPECT_EQ(pad_action_of_axis(SDL_CONTROLLER_AXIS_LEFTX, c.value, &held), c.action) << c.value;
        EXPECT_EQ(held, c.held_after) << c.value;
    }
    // Pushed right: inside a quarter (8191) lets go, at a quarter (8192) it stays held.
    const Case from_pushed[] = {{8191, 0, 0}, {8192, 0, 1}, {-8191, 0, 0}, {16384, 0, 1}};
    for (const Case& c : from_pushed) {
        int held = 1;
        EXPECT_EQ(pad_action_of_axis(SDL_CONTROLLER_AXIS_LEFTX, c.value, &held), c.action) << c.value;
        EXPECT_EQ(held, c.held_after) << c.value;
    }
    int held = 0;
    EXPECT_EQ(pad_action_of_axis(SDL_CONTROLLER_AXIS_LEFTY, 16384, &held), kPadDown);
    held = 0;
    EXPECT_EQ(pad_action_of_axis(SDL_CONTROLLER_AXIS_RIGHTY, 32767, &held), 0);
}
