// key_pointer_test.cpp: the keyboard pointer (hosts/common/input/key_pointer.cpp)
// over a screen of made-up targets: which keys it takes, where they lead,
// what a press sends the game, and how the mouse takes back at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/input/key_pointer.h"
#include "platform/host.h"
#include "platform/key_codes.h"

namespace {

HostTargets shown;  // what the screen takes clicks on now
int mouse_x = 0, mouse_y = 0;
bool waiting_for_key = false;

HostTargets shown_targets() { return shown; }

HostScreen fake_screen() {
    HostScreen screen{};
    screen.mouse_x = &mouse_x;
    screen.mouse_y = &mouse_y;
    screen.waiting_for_key = &waiting_for_key;
    screen.targets = shown_targets;
    return screen;
}

HostTarget target(const std::string& name, int x, int y) { return {name, x - 10, y - 10, x + 10, y + 10, x, y}; }

// Three in a row over two, and a button far below, as a puzzle's screen has:
//   a(100,50)  b(200,50)  c(300,50)
//   d(100,150)            e(300,150)
//             f(200,300)
HostTargets grid() {
    HostTargets t;
    t.targets = {target("a", 100, 50),  target("b", 200, 50),  target("c", 300, 50),
                 target("d", 100, 150), target("e", 300, 150), target("f", 200, 300)};
    return t;
}

HostEvent key(int code, uint32_t at = 7) {
    HostEvent e;
    e.type = HostEventType::Key;
    e.key = code;
    e.at_ms = at;
    return e;
}

HostEvent move(int x, int y) {
    HostEvent e;
    e.type = HostEventType::PointerMove;
    e.x = x;
    e.y = y;
    return e;
}

HostEvent button(bool down) {
    HostEvent e;
    e.type = down ? HostEventType::ButtonDown : HostEventType::ButtonUp;
    return e;
}

std::vector<HostEvent> pass(std::vector<HostEvent> events) {
    const HostScreen screen = fake_screen();
    key_pointer_pass(screen, &events);
    return events;
}

std::string focus_name() {
    const KeyPointerFocus f = key_pointer_focus(fake_screen());
    return f.on ? f.target.name : "";
}

class KeyPointer : public ::testing::Test {
protected:
    void SetUp() override {
        key_pointer_reset();
        shown = grid();
        mouse_x = mouse_y = 0;
        waiting_for_key = false;
    }
};

}  // namespace

TEST_F(KeyPointer, TabAndShiftTabGoInReadingOrderRoundTheEnds) {
    struct Case {
        std::vector<int> keys;
        const char* focus;
    };
    const Case cases[] = {
        {{kKeyTab}, "a"},
        {{kKeyBackTab}, "f"},
        {{kKeyTab, kKeyTab, kKeyTab}, "c"},
        {{kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab}, "f"},
        {{kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab, kKeyTab}, "a"},  // one past the last
        {{kKeyTab, kKeyBackTab}, "f"},                                           // one before the first
        {{kKeyBackTab, kKeyBackTab}, "e"},
    };
    for (const Case& c : cases) {
        key_pointer_reset();
        for (const int k : c.keys) pass({key(k)});
        EXPECT_EQ(focus_name(), c.focus) << c.keys.size() << " keys";
    }
}

TEST_F(KeyPointer, ATabMovesTheGamesPointerAndNeverReachesTheGame) {
    const std::vector<HostEvent> out = pass({key(kKeyTab, 31)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, HostEventType::PointerMove);
    EXPECT_EQ(out[0].x, 100);
    EXPECT_EQ(out[0].y, 50);
    EXPECT_EQ(out[0].at_ms, 31u);
}

TEST_F(KeyPointer, AnArrowGoesToTheNearestTargetThatWay) {
    struct Case {
        const char* from;
        int arrow;
        const char* to;
    };
    const Case cases[] = {
        {"a", kKeyRight, "b"}, {"b", kKeyRight, "c"}, {"c", kKeyRight, "c"},  // none further: it stays
        {"c", kKeyLeft, "b"},  {"a", kKeyDown, "d"},  {"d", kKeyUp, "a"},
        {"d", kKeyRight, "e"},  // along its row, past b's nearer corner
        {"b", kKeyDown, "f"},   // straight down, past d and e off the line
        {"e", kKeyDown, "f"},   // nothing near the line: the nearest within 45 degrees
        {"f", kKeyRight, "f"},  // e lies more than 45 degrees off: it stays
        {"f", kKeyUp, "b"},    {"a", kKeyUp, "a"},    {"f", kKeyDown, "f"},
    };
    for (const Case& c : cases) {
        key_pointer_reset();
        // Tab round to the case's start.
        for (int i = 0; focus_name() != c.from && i < 10; ++i) pass({key(kKeyTab)});
        ASSERT_EQ(focus_name(), c.from);
        pass({key(c.arrow)});
        EXPECT_EQ(focus_name(), c.to) << c.from << " " << c.arrow;
    }
}

// The arrows' two bounds, at the exact angle and a pixel past it: a target
// 45 degrees off is still that way, and one off the line by half the way
// along still comes before any further off.
TEST_F(KeyPointer, AnArrowsBoundsAreExact) {
    struct Case {
        std::vector<HostTarget> others;
        const char* to;
    };
    const Case cases[] = {
        {{target("diagonal", 200, 200)}, "diagonal"},                   // across = along
        {{target("past", 200, 201)}, "o"},                              // a pixel past 45 degrees
        {{target("near", 150, 125), target("far", 400, 100)}, "near"},  // 2 x across = along
        {{target("near", 150, 126), target("far", 400, 100)}, "far"},   // a pixel past: the far one first
    };
    for (const Case& c : cases) {
        key_pointer_reset();
        shown.targets = {target("o", 100, 100)};
        shown.targets.insert(shown.targets.end(), c.others.begin(), c.others.end());
        pass({key(kKeyTab)});
        ASSERT_EQ(focus_name(), "o");
        pass({key(kKeyRight)});
        EXPECT_EQ(focus_name(), c.to) << c.others.front().name << " " << c.others.front().y;
    }
}

TEST_F(KeyPointer, TheFirstArrowStartsFromTheGamesPointer) {
    mouse_x = 290;
    mouse_y = 100;  // between c and e
    pass({key(kKeyUp)});
    EXPECT_EQ(focus_name(), "c");
    key_pointer_reset();
    mouse_x = 400;  // right of everything: the nearest of all
    mouse_y = 40;
    pass({key(kKeyRight)});
    EXPECT_EQ(focus_name(), "c");
}

TEST_F(KeyPointer, EnterOrSpaceClicksTheFocusDownThenUpWhereItIs) {
    for (const int press : {int(kKeyEnter), int(' ')}) {
        key_pointer_reset();
        pass({key(kKeyTab), key(kKeyTab)});
        const std::vector<HostEvent> out = pass({key(press, 90)});
        ASSERT_EQ(out.size(), 3u) << press;
        EXPECT_EQ(out[0].type, HostEventType::PointerMove);
        EXPECT_EQ(out[0].x, 200);
        EXPECT_EQ(out[0].y, 50);
        EXPECT_EQ(out[1].type, HostEventType::ButtonDown);
        EXPECT_EQ(out[1].button, 0);
        EXPECT_EQ(out[2].type, HostEventType::ButtonUp);
        for (const HostEvent& e : out) EXPECT_EQ(e.at_ms, 90u);
        EXPECT_EQ(focus_name(), "b");  // the focus stays for the next press
    }
}

// A mouse player sees no change: until a Tab or an arrow, every key is the game's.
TEST_F(KeyPointer, BeforeTheFirstTabOrArrowEveryKeyIsTheGames) {
    for (const int code : {int(kKeyEnter), int(' '), int('x'), int(kKeyEscape)}) {
        const std::vector<HostEvent> out = pass({key(code)});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, HostEventType::Key);
        EXPECT_EQ(out[0].key, code);
    }
    EXPECT_EQ(focus_name(), "");
}

// Where the game reads Enter or Space itself (the pad, Equal 6's Space), or
// waits with nothing to click (a message, a name), the key is the game's.
TEST_F(KeyPointer, KeysTheScreenReadsOrAScreenWithoutTargetsGoToTheGame) {
    struct Case {
        bool enter, space, none;
        int code;
        bool to_game;
    };
    const Case cases[] = {
        {true, false, false, kKeyEnter, true}, {true, false, false, ' ', false},
        {false, true, false, ' ', true},       {false, true, false, kKeyEnter, false},
        {false, false, true, kKeyTab, true},   {false, false, true, kKeyLeft, true},
        {false, false, true, kKeyEnter, true}, {false, false, false, 'a', true},
    };
    for (const Case& c : cases) {
        key_pointer_reset();
        shown = grid();
        pass({key(kKeyTab)});
        shown.reads_enter = c.enter;
        shown.reads_space = c.space;
        if (c.none) shown.targets.clear();
        const std::vector<HostEvent> out = pass({key(c.code)});
        const bool reached = out.size() == 1 && out[0].type == HostEventType::Key && out[0].key == c.code;
        EXPECT_EQ(reached, c.to_game) << c.code;
    }
}

// The keypad's keys (input_game_key) are the game's even with the pointer in use.
TEST_F(KeyPointer, AKeyMarkedAsTheGamesPassesUntouched) {
    pass({key(kKeyTab)});
    for (const int code : {int(kKeyDown), int(kKeyTab), int(kKeyEnter)}) {
        HostEvent marked = key(code);
        marked.button = 1;
        const std::vector<HostEvent> out = pass({marked});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, HostEventType::Key);
        EXPECT_EQ(out[0].key, code);
    }
    EXPECT_EQ(focus_name(), "a");
}

TEST_F(KeyPointer, ThePageKeepsTab) {
    key_pointer_takes_tab(false);
    std::vector<HostEvent> out = pass({key(kKeyTab)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, HostEventType::Key);
    out = pass({key(kKeyRight)});  // the arrows still drive it
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, HostEventType::PointerMove);
}

// The mouse takes back at once; a window's echo of the pointer it was made
// to move (within a pixel of a place the keys put it) is no player's move.
TEST_F(KeyPointer, TheMouseTakesBackAtOnce) {
    struct Case {
        HostEvent event;
        bool hands_back;
    };
    const Case cases[] = {
        {move(200, 50), false}, {move(201, 51), false}, {move(199, 49), false},  // a pixel off: the echo
        {move(202, 50), true},  {move(200, 48), true},                           // two pixels: the player
        {move(100, 50), false},                                                  // an earlier place's echo
        {button(true), true},   {button(false), true},
    };
    for (const Case& c : cases) {
        key_pointer_reset();
        pass({key(kKeyTab), key(kKeyTab)});  // a, then b at (200, 50)
        const std::vector<HostEvent> out = pass({c.event});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, c.event.type);  // the player's event goes on to the game
        EXPECT_EQ(focus_name(), c.hands_back ? "" : "b") << c.event.x << "," << c.event.y;
    }
    // Handed back, Enter is the game's again.
    const std::vector<HostEvent> out = pass({key(kKeyEnter)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, HostEventType::Key);
}

// A page cannot move the system's pointer, so nothing echoes there: every
// move hands back, onto the target's own point too.
TEST_F(KeyPointer, WithoutEchoesEveryMoveTakesBack) {
    const HostEvent moves[] = {move(200, 50), move(201, 51), move(100, 50), move(202, 50)};
    for (const HostEvent& m : moves) {
        key_pointer_reset();
        key_pointer_echoes(false);
        pass({key(kKeyTab), key(kKeyTab)});  // a, then b at (200, 50)
        ASSERT_EQ(focus_name(), "b");
        EXPECT_EQ(pass({m}).size(), 1u);
        EXPECT_EQ(focus_name(), "") << m.x << "," << m.y;
    }
    // A reset (a new run) is a window's again.
    key_pointer_reset();
    pass({key(kKeyTab), key(kKeyTab)});
    pass({move(200, 50)});
    EXPECT_EQ(focus_name(), "b");
}

// A screen drawn anew keeps a focus of the same name; on a new screen a
// press first finds the nearest target, and presses nothing.
TEST_F(KeyPointer, ANewScreenStartsWhereThePointerWas) {
    pass({key(kKeyTab), key(kKeyTab)});  // b
    shown.targets = {target("x", 190, 60), target("y", 400, 300)};
    EXPECT_EQ(focus_name(), "");
    const std::vector<HostEvent> out = pass({key(kKeyEnter)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, HostEventType::PointerMove);
    EXPECT_EQ(focus_name(), "x");
    EXPECT_EQ(pass({key(kKeyTab)}).size(), 1u);
    EXPECT_EQ(focus_name(), "y");
}

TEST_F(KeyPointer, AGamepadMovesPressesAndEscapesOnlyWhereTheGameReadsEscape) {
    // South with no focus yet finds the target nearest the game's pointer.
    mouse_x = 290;
    mouse_y = 140;
    pass({key(kPadPress)});
    EXPECT_EQ(focus_name(), "e");
    pass({key(kPadLeft)});
    EXPECT_EQ(focus_name(), "d");
    EXPECT_EQ(pass({key(kPadPress)}).size(), 3u);  // a click, even where Enter is the game's
    shown.reads_enter = true;
    EXPECT_EQ(pass({key(kPadPress)}).size(), 3u);

    struct Case {
        bool reads_escape, waiting, none;
        int code;
        std::vector<int> keys;  // what the game gets
    };
    const Case cases[] = {
        {false, false, false, kPadEscape, {}},
        {true, false, false, kPadEscape, {kKeyEscape}},
        {false, true, true, kPadEscape, {kKeyEscape}},
        {false, false, true, kPadPress, {kKeyEnter}},
        {false, false, true, kPadUp, {}},
    };
    for (const Case& c : cases) {
        shown = grid();
        shown.reads_escape = c.reads_escape;
        waiting_for_key = c.waiting;
        if (c.none) shown.targets.clear();
        const std::vector<HostEvent> out = pass({key(c.code)});
        std::vector<int> keys;
        for (const HostEvent& e : out)
            if (e.type == HostEventType::Key) keys.push_back(e.key);
        EXPECT_EQ(keys, c.keys) << c.code;
        for (const int k : keys) EXPECT_FALSE(is_pad_action(k));
    }
}

// A poll hands over at most what it has room for; the rest comes next time,
// in order.
TEST_F(KeyPointer, WhatDoesNotFitAPollComesAtTheNext) {
    pass({key(kKeyTab)});
    const HostScreen screen = fake_screen();
    struct Case {
        size_t max, first, second;
    };
    // Two presses make six events: room for six, exactly; then one less.
    const Case cases[] = {{6, 6, 0}, {5, 5, 1}};
    for (const Case& c : cases) {
        HostEvent out[8] = {key(kKeyEnter), key(kKeyEnter)};
        EXPECT_EQ(key_pointer_hand_over(screen, HostWait{}, 0, out, 2, c.max), c.first);
        EXPECT_EQ(out[c.first - 1].type, c.first == 6 ? HostEventType::ButtonUp : HostEventType::ButtonDown);
        HostEvent rest[8];
        EXPECT_EQ(key_pointer_hand_over(screen, HostWait{}, 0, rest, 0, c.max), c.second);
        if (c.second) {
            EXPECT_EQ(rest[0].type, HostEventType::ButtonUp);
        }
    }
}

TEST_F(KeyPointer, TheStateNamesTheFocusBeforeTheTime) {
    HostScreen screen = fake_screen();
    screen.state_json = [] { return std::string("{\"Game\":1}"); };
    EXPECT_EQ(state_with_focus(screen, 5), "{\"Game\":1,\"focus\":null,\"time_ms\":5}");
    pass({key(kKeyTab), key(kKeyRight)});
    EXPECT_EQ(state_with_focus(screen, 6),
              "{\"Game\":1,\"focus\":{\"name\":\"b\",\"x\":200,\"y\":50,\"box\":[190,40,210,60]},\"time_ms\":6}");
}

TEST_F(KeyPointer, AChangeOfFocusIsToldOnce) {
    EXPECT_FALSE(key_pointer_changed());
    pass({key(kKeyTab)});
    EXPECT_TRUE(key_pointer_changed());
    EXPECT_FALSE(key_pointer_changed());
    pass({key(kKeyEnter)});  // a press keeps the focus
    EXPECT_FALSE(key_pointer_changed());
    pass({move(500, 300)});  // the mouse takes it: the mark goes
    EXPECT_TRUE(key_pointer_changed());
}
