// equal6_grid_test.cpp: the Equal 6 generator and its order of draws, the
// evaluation of a line, and the check of the player's grid.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "puzzles/equal6/check.h"
#include "puzzles/equal6/grid.h"
#include "support/draw_feed.h"
#include "support/test_host.h"

namespace {

using Squares = std::array<int32_t, 9>;
using Values = std::array<int32_t, 6>;

// The length N is deduced from the array itself. A C array would decay to a pointer in EXPECT_EQ,
// so the game's global arrays are copied into std::array, which compares and prints element by
// element.
template <size_t N>
std::array<int32_t, N> copy(const int32_t (&a)[N]) {
    std::array<int32_t, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = a[i];
    return out;
}

// Both arguments must agree on N, so a list of the wrong length for a game array does not compile.
template <size_t N>
void set(int32_t (&a)[N], const std::array<int32_t, N>& values) {
    for (size_t i = 0; i < N; ++i) a[i] = values[i];
}

// Operators for these draws, 0 to 11: + + - - x x, then each row + - x.
// 10922 and 21845 are the last draws of their third (10922 x 3 < 32768).
const std::vector<int16_t> kOperatorDraws = {0,     10922, 10923, 21845, 21846, 32767,
                                             0,     10923, 21846, 0,     10923, 21846};
// A draw d becomes d x 3 / 32768, rounded down: 10922 gives 32766 / 32768 = 0, 10923 gives 32769 /
// 32768 = 1 and 21846 gives 65538 / 32768 = 2. The first six belong to the columns, two for each,
// and the last six to the rows.
const std::array<int32_t, 12> kOperators = {0, 0, 1, 1, 2, 2, 0, 1, 2, 0, 1, 2};

class Equal6Grid : public ::testing::Test {
protected:
    // The generator draws through this global pointer, so a feed left in place would carry over
    // into the next test, including the one that seeds rand16.
    void TearDown() override { equal6_random = rand16; }
    static void play_back(std::vector<int16_t> draws) {
        draw_feed_start(std::move(draws));
        equal6_random = draw_feed_next;
    }
    // The twelve operator draws come ahead of the squares, as Init_equals asks for them first. A
    // test's draw count therefore starts at 12.
    static void operators(std::vector<int16_t> squares) {
        std::vector<int16_t> draws = kOperatorDraws;
        draws.insert(draws.end(), squares.begin(), squares.end());
        play_back(draws);
    }
};

// 1261 x v scales to v for v = 0..25 with 26 values (1261 x 26 > 32768).
int16_t value(int v) { return static_cast<int16_t>(1261 * v); }

TEST_F(Equal6Grid, KnownDrawsWithOneZeroKeepIt) {
    operators({value(2), value(3), value(4), value(10), value(0), value(5), value(7), value(6), value(1)});
    Init_equals();
    EXPECT_FALSE(draw_feed_overrun());
    // 12 operators and 9 squares make 21. A generator that redrew at the first zero would take
    // more and overrun the feed.
    EXPECT_EQ(draw_feed_used(), 21u) << "one zero draws nothing more";
    EXPECT_EQ(copy(OPERAND), kOperators);
    EXPECT_EQ(copy(EQUISTORE), (Squares{2, 3, 4, 10, 0, 5, 7, 6, 1}));
    // 2 + 3 + 4, 10 - 0 - 5, 7 x 6 x 1; 2 + 10 - 7, 3 x 0 + 6, 4 - 5 x 1.
    EXPECT_EQ(copy(EQUIRESULT), (Values{9, 5, 42, 5, 6, -1}));
    EXPECT_EQ(copy(EQUIDATA), (Squares{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Equal6Grid, FromTheSecondZeroEverySquareIsDrawnAgain) {
    // Squares 1 and 2 are zeros: square 2 and all after it take a second
    // draw. The redrawn 0 of square 2 and the first-drawn 0 of square 5
    // are not counted; a redrawn 0 (square 6) stays.
    operators({32767, 0, value(0), value(3), value(9), value(0), value(12), value(1), value(2),
               0, 16384, 32767, value(1), 0, 25220, 10088});
    Init_equals();
    EXPECT_FALSE(draw_feed_overrun());
    // 12 operators, 9 first draws and 7 second draws (squares 2 to 8) make 28. All nine first
    // draws come before any second one: drawn in turn, square 2 would have taken the 3 that
    // follows it in the feed.
    EXPECT_EQ(draw_feed_used(), 28u) << "seven squares drawn again, no more";
    EXPECT_EQ(copy(EQUISTORE), (Squares{25, 0, 0, 13, 25, 1, 0, 20, 8}));
    // 25 + 0 + 0, 13 - 25 - 1, 0 x 20 x 8; 25 + 13 - 0, 0 x 25 + 20, 0 - 1 x 8.
    EXPECT_EQ(copy(EQUIRESULT), (Values{25, -13, 0, 38, 20, -8}));
    EXPECT_EQ(copy(EQUIDATA), (Squares{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

TEST_F(Equal6Grid, EveryPuzzleIsSolvedByItsStoredSolution) {
    for (uint16_t seed = 0; seed < 2000; ++seed) {
        SCOPED_TRACE(seed);
        srand16(seed);
        Init_equals();
        for (int32_t op : OPERAND) ASSERT_TRUE(op >= 0 && op <= 2);
        for (int k = 0; k < 9; ++k) {
            ASSERT_EQ(EQUIDATA[k], -1);
            ASSERT_TRUE(EQUISTORE[k] >= 0 && EQUISTORE[k] <= 25);
        }
        ASSERT_EQ(lines_match(), 0) << "an empty grid gives no puzzle's values";
        set(EQUIDATA, copy(EQUISTORE));
        ASSERT_EQ(lines_match(), 1);
    }
}

TEST_F(Equal6Grid, ProductsComeFirstOtherwiseLeftToRight) {
    struct Case {
        int32_t x, p, y, q, z, expected;
    };
    // The cases tell the possible orders apart: 2 + 3 x 4 is 14 and not 20, 10 - 3 - 2 is 5 and
    // not 9, 2 - 3 + 4 is 3 and not -5. The last one, 100 x 100 x 100, is far beyond 16 bits, so
    // the sum must be done in 32.
    const Case cases[] = {
        {2, kPlus, 3, kTimes, 4, 14},     {2, kTimes, 3, kPlus, 4, 10},     {10, kMinus, 3, kMinus, 2, 5},
        {10, kMinus, 3, kTimes, 2, 4},    {2, kTimes, 3, kTimes, 4, 24},    {2, kMinus, 3, kPlus, 4, 3},
        {2, kTimes, 3, kMinus, 10, -4},   {4, kPlus, 3, kMinus, 10, -3},    {0, kMinus, 25, kTimes, 25, -625},
        {25, kTimes, 25, kTimes, 25, 15625}, {-1, kPlus, -1, kTimes, -1, 0}, {-1, kMinus, -1, kMinus, -1, 1},
        {100, kTimes, 100, kTimes, 100, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.p << " " << c.y << " " << c.q << " " << c.z);
        // The same line as row 1 (squares 1, 4, 7; operators 8, 9).
        EQUIDATA[1] = c.x, EQUIDATA[4] = c.y, EQUIDATA[7] = c.z;
        OPERAND[8] = c.p, OPERAND[9] = c.q;
        // Procf takes indices, three into EQUIDATA and two into OPERAND, and reads the values from
        // those globals. That is why the case is stored there first.
        EXPECT_EQ(Procf(1, 4, 7, 8, 9), c.expected);
    }
}

// The puzzle of the first test above: 2 + 3 + 4 = 9 and so on.
void known_puzzle() {
    set(OPERAND, kOperators);
    set(EQUIRESULT, Values{9, 5, 42, 5, 6, -1});
    set(EQUISTORE, Squares{2, 3, 4, 10, 0, 5, 7, 6, 1});
}

TEST_F(Equal6Grid, AnyGridThatGivesTheSixValuesMatches) {
    known_puzzle();
    struct Case {
        Squares grid;
        int16_t expected;
    };
    const Case cases[] = {
        {{2, 3, 4, 10, 0, 5, 7, 6, 1}, 1},
        // Not the solution: 5 + 3 + 1, 7 - 0 - 2, 7 x 6 x 1; 5 + 7 - 7, 3 x 0 + 6, 1 - 2 x 1.
        {{5, 3, 1, 7, 0, 2, 7, 6, 1}, 1},
        {{5, 3, 1, 7, 1, 1, 7, 3, 2}, 1},
        {{2, 3, 4, 10, 0, 5, 7, 6, 2}, 0},    // the last square: column 2 and row 2
        {{3, 3, 4, 10, 0, 5, 7, 6, 1}, 0},    // the first square: column 0 and row 0
        {{2, 3, 4, 10, 0, 5, 7, 6, -1}, 0},   // one square left empty
    };
    for (const Case& c : cases) {
        set(EQUIDATA, c.grid);
        EXPECT_EQ(lines_match(), c.expected) << testing::PrintToString(c.grid);
    }

    // An empty square counts as -1: with plus everywhere, -1 + 1 + 1 is 1.
    set(OPERAND, std::array<int32_t, 12>{});
    set(EQUIRESULT, Values{1, 3, 3, 1, 3, 3});
    set(EQUIDATA, Squares{-1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(lines_match(), 1);
    EQUIDATA[0] = 0;
    EXPECT_EQ(lines_match(), 0);
}

// Check_equals and the squares' drawing, on the PC's screen.
class Equal6Check : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_graphics();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        settextjustify(CENTER_TEXT, CENTER_TEXT);
        known_puzzle();
    }
    void TearDown() override { test_host_reset(); }
    static int count(int left, int top, int right, int bottom, uint8_t colour) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += pc_screen.pages[0][y][x] == colour;
        return n;
    }
    // The 70 by 20 square k, inside its outline.
    static std::vector<uint8_t> square(int k) {
        std::vector<uint8_t> out;
        const int x = 51 + 110 * (k / 3), y = 31 + 60 * (k % 3);
        for (int dy = 0; dy < 19; ++dy)
            for (int dx = 0; dx < 69; ++dx) out.push_back(pc_screen.pages[0][y + dy][x + dx]);
        return out;
    }
};

TEST_F(Equal6Check, OnlyARightGridShowsTheMessageAndBlinks) {
    set(EQUIDATA, Squares{2, 3, 4, 10, 0, 5, 7, 6, 2});
    // Time is the test host's own clock, which shows how long Check_equals waited without the test
    // having to wait as long.
    uint32_t before = test_host.now_ms;
    EXPECT_EQ(Check_equals(), 0);
    EXPECT_LT(test_host.now_ms - before, 100u) << "no message, no blink";
    EXPECT_EQ(count(0, 0, 639, 349, 15), 0);

    set(EQUIDATA, Squares{5, 3, 1, 7, 1, 1, 7, 3, 2});
    before = test_host.now_ms;
    EXPECT_EQ(Check_equals(), 1);
    EXPECT_GE(test_host.now_ms - before, 4000u) << "eight steps of 500 ms";
    EXPECT_EQ(count(220, 250, 420, 270, 15), 0) << "the box and its text are gone again";
    // The blinking has to end on a step that shows the numbers, or the squares would be left
    // blank.
    for (int k = 0; k < 9; ++k) EXPECT_GT(count(51 + 110 * (k / 3), 31 + 60 * (k % 3), 119 + 110 * (k / 3),
                                                  49 + 60 * (k % 3), 15), 0)
                                        << "square " << k << " ends visible";
}

TEST_F(Equal6Check, AboveOneHundredShowsAndStaysAsOneHundredEmptyAsAQuestionMark) {
    setcolor(15);
    EQUIDATA[0] = 150;
    EQUIDATA[3] = 100;
    EQUIDATA[6] = -1;
    Show_number(0);
    Show_number(3);
    Show_number(6);
    // Show_number writes the limit back into the grid, so the value that is checked later agrees
    // with the one on the screen.
    EXPECT_EQ(EQUIDATA[0], 100);
    EXPECT_EQ(square(0), square(3));
    EXPECT_NE(square(0), square(6));
    EXPECT_GT(count(51 + 220, 31, 119 + 220, 49, 15), 0) << "?";
    cleardevice();
    setcolor(15);
    // 305, 40 is the centre of square 6, whose outline starts at 270, 30 and is 70 by 20. With
    // centred text, this is the picture an empty square has to equal.
    outtextxy(305, 40, "?");
    const std::vector<uint8_t> question = square(6);
    cleardevice();
    setcolor(15);
    Show_number(6);
    EXPECT_EQ(square(6), question);
}

}  // namespace
