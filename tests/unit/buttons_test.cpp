// buttons_test.cpp: the button table, the hit test and the press animation's
// timing and hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/screen.h"
#include "support/test_host.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/mouse.h"
#include "ui/shared.h"

namespace {

// Checks the table that Button_data fills, the hit test of Check_button and the animation and hold
// of Button_move against the in-process host. SetUp starts graphics and the mouse, then builds the
// table from zeroed memory, so each test begins with the same buttons and with Game at 0. Mouse
// input goes through the host's queue and is taken in by calls such as m_readloc and m_keyprs.
// Elapsed time is read from test_host.now_ms, which allows exact timing checks, and the drawing
// test reads pixels straight from pc_screen.pages.
class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_graphics();
        // Zeroed registers mean ax = 0, the mouse driver's reset call.
        m_inregs = {};
        mouse_interrupt(&m_inregs, &m_outregs);
        // Cleared first because IndicesOutsideTheTableStayEmpty expects zeros wherever Button_data
        // writes nothing.
        std::memset(Button, 0, sizeof Button);
        std::memset(Button_name, 0, sizeof Button_name);
        Button_data();
        Game = 0;
    }
    // Game is a global, and the clock test leaves it at 1.
    void TearDown() override { Game = 0; }

    // Puts the polled position at (x, y) as the caller's m_readloc would.
    static void point_at(int x, int y) {
        // The move is only queued here; the position changes when m_readloc takes it in.
        test_host_move(x, y);
        m_readloc();
    }
};

TEST_F(Buttons, TableHoldsEveryRectangleAndLabel) {
    const struct {
        int index;
        const char* label;
        int16_t x1, y1, x2, y2;
    } cases[] = {
        {2, "Help", 370, 325, 450, 345},       {3, "Check", 460, 325, 540, 345},
        {4, "Quit", 550, 325, 630, 345},       {8, "Calculator", 260, 325, 360, 345},
        {21, "Instructions", 400, 323, 510, 343}, {22, "Quit", 520, 323, 630, 343},
        {23, "Slide 5", 105, 120, 215, 145},   {24, "Equals 6", 265, 120, 375, 145},
        {25, "Tri 7", 425, 120, 535, 145},
        // Slide 5 arrows, derived from the grid's corner (220, 90).
        {30, "\x1b", 140, 90, 180, 120},       {34, "\x1b", 140, 210, 180, 240},
        {35, "\x1a", 460, 90, 500, 120},       {39, "\x1a", 460, 210, 500, 240},
        {40, "\x18", 220, 30, 260, 60},        {44, "\x18", 380, 30, 420, 60},
        {45, "\x19", 220, 270, 260, 300},      {49, "\x19", 380, 270, 420, 300},
        // Number pad: 1, 2, 3 at the bottom, 7, 8, 9 on top.
        {50, "0", 480, 120, 540, 150},         {51, "1", 480, 90, 520, 120},
        {53, "3", 560, 90, 600, 120},          {55, "5", 520, 60, 560, 90},
        {57, "7", 480, 30, 520, 60},           {59, "9", 560, 30, 600, 60},
        {60, "Delete", 540, 120, 600, 150},    {61, "Enter", 480, 150, 600, 180},
        // Calculator.
        {70, "0", 460, 170, 500, 200},         {71, "1", 460, 140, 500, 170},
        {76, "6", 540, 110, 580, 140},         {79, "9", 540, 80, 580, 110},
        {80, "\x1b", 500, 170, 540, 200},      {81, "+", 580, 80, 620, 110},
        {82, "-", 580, 110, 620, 140},         {83, "x", 580, 140, 620, 170},
        {84, "\xf6", 580, 170, 620, 200},      {85, "=", 540, 170, 580, 200},
        {86, "OFF", 460, 56, 490, 76},
    };
    // The arrows step by 30 down and 40 across: left arrow 34 of row 4 starts at y = 90 + 4 * 30 =
    // 210, and up arrow 44 of column 4 at x = 220 + 4 * 40 = 380.
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.index));
        EXPECT_STREQ(Button_name[c.index], c.label);
        EXPECT_EQ(Button[c.index][0], c.x1);
        EXPECT_EQ(Button[c.index][1], c.y1);
        EXPECT_EQ(Button[c.index][2], c.x2);
        EXPECT_EQ(Button[c.index][3], c.y2);
        EXPECT_EQ(Button[c.index][4], 0);
    }
}

TEST_F(Buttons, IndicesOutsideTheTableStayEmpty) {
    std::set<int> filled = {2, 3, 4, 8, 21, 22, 23, 24, 25};
    for (int i = 30; i <= 61; ++i) filled.insert(i);
    for (int i = 70; i <= 86; ++i) filled.insert(i);
    for (int i = 0; i < kButtonCount; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        const bool empty = Button[i][0] == 0 && Button[i][1] == 0 && Button[i][2] == 0 &&
                           Button[i][3] == 0 && Button_name[i][0] == '\0';
        // Works both ways: a listed index must hold something, and at any other index a single
        // stray coordinate or a label is enough to fail.
        EXPECT_EQ(empty, filled.count(i) == 0);
    }
}

TEST_F(Buttons, HitTestIncludesEveryBorderPixel) {
    const struct {
        int index, x, y;
        bool hit;
    } cases[] = {
        {23, 105, 120, true},  {23, 215, 145, true},  {23, 105, 145, true}, {23, 215, 120, true},
        {23, 160, 132, true},  {23, 104, 130, false}, {23, 216, 130, false},
        {23, 160, 119, false}, {23, 160, 146, false},
        // Neighbours share their edges: y = 120 lies in both left arrows 30 and 31.
        {30, 160, 120, true},  {31, 160, 120, true},  {51, 520, 100, true}, {52, 520, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.index) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        point_at(c.x, c.y);
        // Read after point_at, whose own polling moves the clock and would spoil the check that a
        // miss takes no time.
        const uint32_t before = test_host.now_ms;
        EXPECT_EQ(Check_button(static_cast<int16_t>(c.index)), c.hit ? c.index : 0);
        // A miss neither waits nor polls; a hit plays the 45 + 100 + 45 ms animation.
        if (c.hit)
            EXPECT_GE(test_host.now_ms - before, 190u);
        else
            EXPECT_EQ(test_host.now_ms, before);
    }
}

TEST_F(Buttons, HitReturnsOnlyAfterTheReleaseWhereverItHappens) {
    point_at(160, 132);
    test_host_button(1, true);  // the right button works as the left one does
    // Takes the press in before queued_from_ms is raised; otherwise the press would be held back
    // along with the release.
    m_keyprs(0);
    // The move and the release queued below ask for the next poll, but host_poll raises their
    // arrival to this time, so the button stays down for about two seconds, far longer than the
    // animation.
    test_host.queued_from_ms = test_host.now_ms + 2000;
    test_host_move(600, 10);  // released far from the button: still a hit
    test_host_button(1, false);
    EXPECT_EQ(Check_button(23), 23);
    EXPECT_EQ(m_keyprs(0), 0);
    EXPECT_GE(test_host.now_ms, test_host.queued_from_ms);
}

TEST_F(Buttons, ClockRunsDuringAHoldOnlyInAPuzzle) {
    for (int16_t game : {0, 1}) {
        SCOPED_TRACE("Game " + std::to_string(game));
        test_host_reset();
        test_host.calendar_seconds = 1'000'000'000;
        Game = game;
        Current_time = 40;  // the second the run starts in
        Bonus_time_min = Bonus_time_sec = 0;
        test_host_button(0, true);
        m_keyprs(0);
        // The hold starts just after second 40 and ends about 3.5 s later, so the clock can see
        // the changes to 41, 42 and 43: three seconds counted in a puzzle and none with Game at 0.
        test_host.queued_from_ms = test_host.now_ms + 3500;
        test_host_button(0, false);
        Button_move(4);
        EXPECT_EQ(Bonus_time_sec, game == 0 ? 0 : 3);
    }
}

TEST_F(Buttons, AnimationWithNoButtonHeldTakesItsFixedDelays) {
    // How a key stands for its button: 190 ms of animation, one poll of the mouse.
    const int polls = test_host.polls;
    const uint32_t before = test_host.now_ms;
    Button_move(61);
    EXPECT_EQ(test_host.polls - polls, 1);
    // The delays give 45 + 100 + 45 = 190, and host_poll adds 1 ms for the single poll. Both
    // checks are exact, so one more poll in Button_move fails them.
    EXPECT_EQ(test_host.now_ms - before, 191u);
}

// What the press animation leaves must be the raised look itself, whatever
// was on the page before: the face and outline are never redrawn.
TEST_F(Buttons, AnimationEndsOnTheRaisedLookAndHideClearsOneRowBelow) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (int16_t index : {2, 23, 30, 61, 84, 86}) {
        SCOPED_TRACE("button " + std::to_string(index));
        // Colour 5 is used by none of the looks checked below, so a pixel still at 5 was not drawn
        // on.
        std::memset(pc_screen.pages, 5, sizeof pc_screen.pages);
        Make_Button(index);
        const std::vector<uint8_t> raised(&pc_screen.pages[0][0][0],
                                          &pc_screen.pages[0][0][0] + sizeof pc_screen.pages[0]);
        Button_move(index);
        // Compares the whole page, so a pixel the animation leaves changed outside the button
        // fails too.
        EXPECT_TRUE(std::equal(raised.begin(), raised.end(), &pc_screen.pages[0][0][0]));

        const int16_t* b = Button[index];
        const int16_t x1 = b[0], y1 = b[1], x2 = b[2], y2 = b[3];
        const struct {
            int x, y, color;
        } look[] = {
            {x1, y1, 1},         {x2, y2, 1},         {x1 + 1, y1 + 1, 15}, {x1 + 2, y2 - 3, 15},
            {x2 - 1, y1 + 1, 8}, {x1 + 1, y2 - 1, 8}, {x2 - 2, y2 - 2, 8},  {x1 + 3, y1 + 3, 7},
            {x1 - 1, y1, 5},     {x2, y2 + 1, 5},
        };
        // For button 23, at (105, 120) to (215, 145), this expects outline 1 at both corners,
        // light 15 at (106, 121), shade 8 at (214, 121), face 7 at (108, 123), and the background
        // 5 at (104, 120) and (215, 146).
        for (const auto& p : look) EXPECT_EQ(pc_screen.pages[0][p.y][p.x], p.color) << p.x << "," << p.y;

        Hide_Button(index);
        for (int y = y1; y <= y2 + 1; ++y)
            for (int x = x1; x <= x2; ++x) ASSERT_EQ(pc_screen.pages[0][y][x], 0) << x << "," << y;
        // The clearing must stop there: for button 23 rows 120 to 146 are black, while row 147 and
        // column 216 keep the background.
        EXPECT_EQ(pc_screen.pages[0][y2 + 2][x1], 5);
        EXPECT_EQ(pc_screen.pages[0][y1][x2 + 1], 5);
    }
}

}  // namespace
