// clock_test.cpp: the clock counts the seconds it sees change, not the time
// that passed; its panel texts land in the documented console cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "support/test_host.h"
#include "ui/clock.h"
#include "ui/mouse.h"

namespace {

constexpr int64_t kStart = 1'000'000'000;  // a calendar second whose seconds value is 40

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_reset();
        test_host.calendar_seconds = kStart;
        int16_t driver = VGA, mode = VGAMED;
        initgraph(&driver, &mode, "");
        std::memset(pc_screen.pages, 0, sizeof pc_screen.pages);
        m_inregs = {};
        mouse_interrupt(&m_inregs, &m_outregs);
        mse_xin = 320;
        mse_yin = 100;
        Bonus_time_min = Bonus_time_sec = 0;
        Current_time = 40;
    }

    // The pixels of `length` console cells from (column, row), 1-based.
    static std::vector<uint8_t> cells(int column, int row, int length) {
        std::vector<uint8_t> out;
        for (int y = (row - 1) * 14; y < row * 14; ++y)
            for (int x = (column - 1) * 8; x < (column - 1 + length) * 8; ++x)
                out.push_back(pc_screen.pages[0][y][x]);
        return out;
    }

    // What the console paints for `text` at (column, row), on a scratch copy.
    static std::vector<uint8_t> painted(int column, int row, const char* text) {
        const auto saved = std::make_unique<PcScreen>(pc_screen);
        gotoxy(static_cast<int16_t>(column), static_cast<int16_t>(row));
        cputs(text);
        std::vector<uint8_t> out = cells(column, row, static_cast<int>(std::strlen(text)));
        pc_screen = *saved;
        EXPECT_NE(std::count(out.begin(), out.end(), 7), 0) << "the console painted no glyph";
        return out;
    }

    static void poll_until(uint32_t ms) {
        while (test_host.now_ms < ms) Show_time(1);
    }
};

TEST_F(Clock, CountsOneSecondPerObservedChange) {
    poll_until(5000);
    EXPECT_EQ(Bonus_time_sec, 5);
    EXPECT_EQ(Current_time, 45);
    EXPECT_EQ(cells(17, 24, 5), painted(17, 24, "00:05"));

    // Nobody polls for 30 s (a help page): the next poll adds one second only.
    delay(30000);
    Show_time(1);
    EXPECT_EQ(Bonus_time_min, 0);
    EXPECT_EQ(Bonus_time_sec, 6);
    EXPECT_EQ(cells(17, 24, 5), painted(17, 24, "00:06"));
}

TEST_F(Clock, SameSecondAsTheLastUpdateShowsNothingUntilTheNext) {
    Init_timer();
    Show_time(2);
    EXPECT_EQ(Bonus_time_sec, 0);
    EXPECT_EQ(cells(17, 24, 5), std::vector<uint8_t>(5 * 8 * 14, 0)) << "nothing printed";

    Current_time = 39;  // the previous puzzle stopped in another second
    Show_time(2);
    EXPECT_EQ(Bonus_time_sec, 1);
    EXPECT_EQ(cells(17, 24, 5), painted(17, 24, "00:01"));
}

TEST_F(Clock, MinutesRollOverAndStopAt99_59) {
    const struct {
        int16_t min, sec, want_min, want_sec;
        const char* shown;
    } cases[] = {
        {0, 58, 0, 59, "00:59"},  {0, 59, 1, 0, "01:00"},  {98, 59, 99, 0, "99:00"},
        {99, 58, 99, 59, "99:59"}, {99, 59, 99, 59, "99:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Bonus_time_min = c.min;
        Bonus_time_sec = c.sec;
        Current_time = 99;  // never a seconds value: the next call sees a change
        Show_time(1);
        EXPECT_EQ(Bonus_time_min, c.want_min);
        EXPECT_EQ(Bonus_time_sec, c.want_sec);
        EXPECT_EQ(cells(17, 24, 5), painted(17, 24, c.shown));
    }
}

TEST_F(Clock, PointerOverThePanelIsHiddenWhileTheClockPrints) {
    const struct {
        int16_t x, y, mode;
        bool guarded;
    } cases[] = {
        {279, 301, 1, true}, {0, 349, 1, true},   {280, 301, 1, false},
        {279, 300, 1, false}, {279, 301, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " mode " + std::to_string(c.mode));
        mse_xin = c.x;
        mse_yin = c.y;
        m_showcur();
        m_inregs.ax = 3;  // as the caller's last m_readloc left it
        Current_time = 99;
        Show_time(c.mode);
        // Hiding and showing again go through the driver; the last call shows.
        EXPECT_EQ(m_inregs.ax, c.guarded ? 1 : 3);
        EXPECT_TRUE(pc_screen.mouse_visible);
    }
}

TEST_F(Clock, SumPanelPrintsTheTargetRightAligned) {
    const struct {
        int16_t type, amount, score_before, score_after;
        const char* shown;  // nullptr: nothing is printed
    } cases[] = {
        {0, 7, 25, 25, "  25"},
        {1, 3, 25, 28, "  28"},
        {2, 30, 25, -5, "  -5"},
        {3, 5, 25, 25, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        std::memset(pc_screen.pages, 0, sizeof pc_screen.pages);
        SCORE = c.score_before;
        Bonus_time_min = 3;
        Bonus_time_sec = 4;
        Show_score(c.type, c.amount);
        EXPECT_EQ(SCORE, c.score_after);
        const auto blank = std::vector<uint8_t>(4 * 8 * 14, 0);
        EXPECT_EQ(cells(17, 23, 4), c.shown ? painted(17, 23, c.shown) : blank);
        // Only type 0 builds the panel and resets the clock.
        EXPECT_EQ(Bonus_time_min == 0 && Bonus_time_sec == 0, c.type == 0);
        if (c.type == 0) {
            EXPECT_EQ(cells(10, 23, 4), painted(10, 23, "Sum:"));
            EXPECT_EQ(cells(10, 24, 5), painted(10, 24, "Time:"));
        }
    }
}

TEST_F(Clock, TimerPanelResetsTheClockAndLabelsIt) {
    Bonus_time_min = 12;
    Bonus_time_sec = 34;
    Init_timer();
    EXPECT_EQ(Bonus_time_min, 0);
    EXPECT_EQ(Bonus_time_sec, 0);
    EXPECT_EQ(cells(10, 24, 4), painted(10, 24, "Time"));
}

}  // namespace
