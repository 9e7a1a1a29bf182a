// slide5_board_test.cpp: the Slide 5 generator, its moves and the success test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/runtime.h"
#include "puzzles/slide5/board.h"
#include "support/draw_feed.h"
#include "ui/clock.h"

namespace {

using Grid = std::array<std::array<int16_t, 5>, 5>;  // [c][r], like N

// The real generator while draws are left, zeros after.
int16_t real_then_zero_left = 0;
int16_t real_then_zero() {
    if (real_then_zero_left > 0) {
        --real_then_zero_left;
        return rand16();
    }
    return 0;
}

class Slide5Board : public ::testing::Test {
protected:
    void TearDown() override { slide5_random = rand16; }

    static void play_back(std::vector<int16_t> draws) {
        draw_feed_start(std::move(draws));
        slide5_random = draw_feed_next;
    }
    static Grid grid(const int16_t (&board)[5][5]) {
        Grid g;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) g[c][r] = board[c][r];
        return g;
    }
    static void set_board(const Grid& g) {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) N[c][r] = g[c][r];
    }
};

TEST_F(Slide5Board, ScaledDrawTruncatesTowardZero) {
    struct Case {
        int16_t draw, m, expected;
    };
    const Case cases[] = {
        {0, 10, 0},          {32767, 10, 9},        {16384, 2, 1},      {16383, 2, 0},
        {32767, 1, 0},       {32767, 0, 0},         {0, -7, 0},         {16384, -7, -3},
        {32767, -7, -6},     {32767, 32767, 32766},  // the product needs 32 bits
        {32767, -32768, -32767},
    };
    for (const Case& c : cases) {
        play_back({c.draw});
        EXPECT_EQ(rnd(c.m), c.expected) << "draw " << c.draw << ", m " << c.m;
    }
}

TEST_F(Slide5Board, KnownDrawsGiveKnownBoard) {
    // Seventeen draws build the board; row 1 gets a negative range, where
    // truncation toward zero matters (-8.5 gives -8, -6.99 gives -6).
    // Then thirty scramble draws: round 1 shifts column 0 up once and row 4
    // left twice, round 3 shifts column 2 up four times.
    play_back({10000, 0, 32767, 16384, 32767, 0, 16384, 8192, 32767, 0, 32767, 16384, 32767, 16384, 0,
               32767, 16384,
               8000, 0, 0, 0, 0, 0, 0, 0, 0, 14000,
               0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
               0, 0, 32767, 0, 0, 0, 0, 0, 0, 0});
    Fill_number_array();
    EXPECT_FALSE(draw_feed_overrun());
    EXPECT_EQ(draw_feed_used(), 47u) << "every draw is used, and no more";
    EXPECT_EQ(SCORE, 23);
    const Grid solution = {{{0, 19, 1, 2, 1},
                            {0, 19, 0, 3, 1},
                            {10, -8, 9, 0, 12},
                            {3, -6, 12, 7, 7},
                            {10, -1, 1, 11, 2}}};
    const Grid scrambled = {{{19, 1, 2, 1, 12},
                             {0, 19, 0, 3, 7},
                             {2, 10, -8, 9, 0},
                             {3, -6, 12, 7, 0},
                             {10, -1, 1, 11, 1}}};
    EXPECT_EQ(grid(S), solution);
    EXPECT_EQ(grid(N), scrambled);
}

TEST_F(Slide5Board, EverySolvedBoardHasTenRightLines) {
    for (uint16_t seed = 0; seed < 2000; ++seed) {
        srand16(seed);
        Fill_number_array();
        SCOPED_TRACE(seed);
        ASSERT_GE(SCORE, 20);
        ASSERT_LE(SCORE, 29);
        for (int i = 0; i < 5; ++i) {
            int column = 0, row = 0;
            for (int j = 0; j < 5; ++j) {
                column += S[i][j];
                row += S[j][i];
            }
            ASSERT_EQ(column, SCORE) << "column " << i;
            ASSERT_EQ(row, SCORE) << "row " << i;
            ASSERT_GE(S[0][i], 0) << "column 0";
            ASSERT_GE(S[i][0], 0) << "row 0";
            ASSERT_GE(S[1][i], 0) << "column 1";
        }
        // The scramble only moves numbers about.
        std::array<int16_t, 25> before, after;
        std::memcpy(before.data(), S, sizeof S);
        std::memcpy(after.data(), N, sizeof N);
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        ASSERT_EQ(before, after);
    }
}

TEST_F(Slide5Board, NoScrambleLeavesItSolved) {
    srand16(4242);
    real_then_zero_left = 17;
    slide5_random = real_then_zero;
    Fill_number_array();
    EXPECT_EQ(grid(N), grid(S));
    EXPECT_EQ(Check_sums(), 1);
}

TEST_F(Slide5Board, ShiftsMoveOneLineOneCell) {
    Grid start;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) start[c][r] = static_cast<int16_t>(10 * c + r);

    // Each cell of the shifted line takes the value of the cell `from` steps
    // along it (a row runs over the columns, a column over the rows).
    const struct {
        const char* what;
        void (*shift)(int16_t);
        int16_t line;
        bool row;
        int from;
    } cases[] = {
        {"row 2 left", shift_row_left, 2, true, 1},
        {"row 4 right", shift_row_right, 4, true, 4},
        {"column 0 up", shift_column_up, 0, false, 1},
        {"column 3 down", shift_column_down, 3, false, 4},
    };
    for (const auto& c : cases) {
        set_board(start);
        c.shift(c.line);
        Grid want = start;
        for (int i = 0; i < 5; ++i) {
            if (c.row)
                want[i][c.line] = start[(i + c.from) % 5][c.line];
            else
                want[c.line][i] = start[c.line][(i + c.from) % 5];
        }
        EXPECT_EQ(grid(N), want) << c.what;
    }
}

TEST_F(Slide5Board, FiveShiftsOfALineRestoreIt) {
    Grid start;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) start[c][r] = static_cast<int16_t>(7 * c - 3 * r);
    void (*const shifts[])(int16_t) = {shift_row_left, shift_row_right, shift_column_up,
                                       shift_column_down};
    for (auto shift : shifts) {
        for (int16_t line = 0; line < 5; ++line) {
            set_board(start);
            for (int i = 0; i < 5; ++i) {
                shift(line);
                if (i < 4) {
                    EXPECT_NE(grid(N), start);
                }
            }
            EXPECT_EQ(grid(N), start) << "line " << line;
        }
    }
}

TEST_F(Slide5Board, CheckCountsOnlyTheTenLines) {
    // Every line sums to 25 with zeros and negatives; it is not S.
    const Grid right = {{{12, -3, 0, 9, 7},
                         {-3, 0, 9, 7, 12},
                         {0, 9, 7, 12, -3},
                         {9, 7, 12, -3, 0},
                         {7, 12, -3, 0, 9}}};
    SCORE = 25;
    std::memset(S, 0, sizeof S);
    set_board(right);
    EXPECT_EQ(Check_sums(), 1);

    // Swapping two cells of one row keeps the rows, breaks two columns.
    Grid columns_wrong = right;
    std::swap(columns_wrong[0][0], columns_wrong[1][0]);
    set_board(columns_wrong);
    EXPECT_EQ(Check_sums(), 0);

    // Swapping two cells of one column keeps the columns, breaks two rows.
    Grid rows_wrong = right;
    std::swap(rows_wrong[2][1], rows_wrong[2][3]);
    set_board(rows_wrong);
    EXPECT_EQ(Check_sums(), 0);

    set_board(right);
    SCORE = 24;
    EXPECT_EQ(Check_sums(), 0) << "the target, not a sum of the board, decides";
}

}  // namespace
