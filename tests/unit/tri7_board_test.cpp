// tri7_board_test.cpp: the Tri 7 generator with known draws, the turn of one
// triangle and the solved test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "puzzles/tri7/board.h"
#include "support/draw_feed.h"

namespace {

using Slot = std::pair<int, int>;  // triangle, slot

// The shared points in drawing order with every slot on them, written out
// from the board's picture rather than from the slot rule.
const std::vector<std::vector<Slot>> kPointSlots = {
    {{0, 0}, {1, 0}, {13, 1}},   {{13, 0}, {14, 0}, {24, 1}}, {{24, 0}, {25, 0}, {33, 1}},
    {{33, 0}, {34, 0}, {40, 1}}, {{40, 0}, {41, 0}, {45, 1}}, {{45, 0}, {46, 0}, {48, 1}},
    {{0, 2}, {1, 1}, {2, 1}},    {{2, 2}, {3, 1}, {4, 1}},    {{4, 2}, {5, 1}, {6, 1}},
    {{6, 2}, {7, 1}, {8, 1}},    {{8, 2}, {9, 1}, {10, 1}},   {{10, 2}, {11, 1}, {12, 1}},
    {{12, 0}, {11, 2}, {23, 2}}, {{23, 0}, {22, 2}, {32, 2}}, {{32, 0}, {31, 2}, {39, 2}},
    {{39, 0}, {38, 2}, {44, 2}}, {{44, 0}, {43, 2}, {47, 2}}, {{47, 0}, {46, 2}, {48, 2}},
    {{45, 2}, {46, 1}, {47, 1}, {43, 0}, {42, 0}, {41, 2}},
    {{40, 2}, {41, 1}, {42, 1}, {36, 0}, {35, 0}, {34, 2}},
    {{42, 2}, {43, 1}, {44, 1}, {38, 0}, {37, 0}, {36, 2}},
    {{33, 2}, {34, 1}, {35, 1}, {27, 0}, {26, 0}, {25, 2}},
    {{35, 2}, {36, 1}, {37, 1}, {29, 0}, {28, 0}, {27, 2}},
    {{37, 2}, {38, 1}, {39, 1}, {31, 0}, {30, 0}, {29, 2}},
    {{24, 2}, {25, 1}, {26, 1}, {16, 0}, {15, 0}, {14, 2}},
    {{26, 2}, {27, 1}, {28, 1}, {18, 0}, {17, 0}, {16, 2}},
    {{28, 2}, {29, 1}, {30, 1}, {20, 0}, {19, 0}, {18, 2}},
    {{30, 2}, {31, 1}, {32, 1}, {22, 0}, {21, 0}, {20, 2}},
    {{13, 2}, {14, 1}, {15, 1}, {3, 0}, {2, 0}, {1, 2}},
    {{15, 2}, {16, 1}, {17, 1}, {5, 0}, {4, 0}, {3, 2}},
    {{17, 2}, {18, 1}, {19, 1}, {7, 0}, {6, 0}, {5, 2}},
    {{19, 2}, {20, 1}, {21, 1}, {9, 0}, {8, 0}, {7, 2}},
    {{21, 2}, {22, 1}, {23, 1}, {11, 0}, {10, 0}, {9, 2}},
};
// Each outer corner and the point whose number it repeats (index above).
const std::array<std::pair<Slot, int>, 3> kOuterCorners = {{{{48, 0}, 18}, {{0, 1}, 28}, {{12, 2}, 32}}};

using Board = std::array<std::array<int16_t, 4>, kTriCount>;  // corners, then turns

Board board() {
    Board b;
    for (int i = 0; i < kTriCount; ++i)
        b[i] = {TRI[i].corner[0], TRI[i].corner[1], TRI[i].corner[2], TRI[i].turns};
    return b;
}
void set_board(const Board& b) {
    for (int i = 0; i < kTriCount; ++i) {
        for (int s = 0; s < 3; ++s) TRI[i].corner[s] = b[i][s];
        TRI[i].turns = b[i][3];
    }
}

// The real generator, with every draw kept.
std::vector<int16_t> drawn;
int16_t recorded_random() {
    drawn.push_back(rand16());
    return drawn.back();
}

// The smallest draw that scales to v out of k.
int16_t draw_for(int v, int k) { return static_cast<int16_t>((v * 32768 + k - 1) / k); }

class Tri7Board : public ::testing::Test {
protected:
    void TearDown() override { tri7_random = rand16; }
    static void play_back(std::vector<int16_t> draws) {
        draw_feed_start(std::move(draws));
        tri7_random = draw_feed_next;
    }
    // A board whose shared points hold 1 + (point % 6) and whose outer
    // corners repeat their points, nothing turned.
    static Board solved_board() {
        Board b{};
        for (size_t p = 0; p < kPointSlots.size(); ++p)
            for (const Slot& s : kPointSlots[p]) b[s.first][s.second] = static_cast<int16_t>(1 + p % 6);
        for (const auto& [corner, point] : kOuterCorners) b[corner.first][corner.second] = static_cast<int16_t>(1 + point % 6);
        return b;
    }
};

TEST_F(Tri7Board, IndicesRowsAndPlaces) {
    const struct {
        int16_t index, row, place;
        bool upright;
    } cases[] = {{48, 0, 0, true}, {45, 1, 0, true}, {46, 1, 1, false}, {47, 1, 2, true}, {40, 2, 0, true},
                 {33, 3, 0, true}, {39, 3, 6, true}, {24, 4, 0, true},  {13, 5, 0, true},  {14, 5, 1, false},
                 {23, 5, 10, true}, {0, 6, 0, true},  {1, 6, 1, false},  {12, 6, 12, true}};
    for (const auto& c : cases) {
        int16_t row = -1, place = -1;
        tri_position(c.index, &row, &place);
        EXPECT_EQ(row, c.row) << c.index;
        EXPECT_EQ(place, c.place) << c.index;
        EXPECT_EQ(tri_upright(c.index), c.upright) << c.index;
        EXPECT_EQ(tri_index(c.row, c.place), c.index);
    }
}

TEST_F(Tri7Board, EachPointsDrawReachesExactlyItsSlots) {
    // Run p gives point p the number 2 and every other point 1, with top
    // value 6 and no scramble: the 2s show where that one draw went.
    for (size_t p = 0; p < kPointSlots.size(); ++p) {
        std::vector<int16_t> draws = {draw_for(3, 4)};
        for (size_t q = 0; q < kPointSlots.size(); ++q) draws.push_back(q == p ? draw_for(1, 6) : 0);
        draws.resize(83, 0);
        play_back(draws);
        Init_tri();
        ASSERT_FALSE(draw_feed_overrun());
        ASSERT_EQ(draw_feed_used(), 83u) << "1 for the top value, 33 for the points, 49 for the scramble";

        std::set<Slot> twos;
        for (int i = 0; i < kTriCount; ++i)
            for (int s = 0; s < 3; ++s) {
                EXPECT_TRUE(TRI[i].corner[s] == 1 || TRI[i].corner[s] == 2) << i << "/" << s;
                if (TRI[i].corner[s] == 2) twos.insert({i, s});
            }
        std::set<Slot> expected(kPointSlots[p].begin(), kPointSlots[p].end());
        for (const auto& [corner, point] : kOuterCorners)
            if (point == static_cast<int>(p)) expected.insert(corner);
        EXPECT_EQ(twos, expected) << "point " << p + 1;
        EXPECT_EQ(Check_tri(), 1);
    }
}

TEST_F(Tri7Board, KnownDrawsGiveKnownBoard) {
    // Top value 3 + 16384 * 4 / 32768 = 5; point p draws so that it gets
    // 1 + p % 5; scramble draws t = 0, 1, 2 by turns, ending with 32767 (2).
    std::vector<int16_t> draws = {16384};
    for (int p = 0; p < kSharedPoints; ++p) draws.push_back(draw_for(p % 5, 5));
    for (int i = 0; i < kTriCount; ++i) draws.push_back(i == 48 ? 32767 : draw_for(i % 3, 3));
    play_back(draws);
    Init_tri();
    EXPECT_FALSE(draw_feed_overrun());
    EXPECT_EQ(draw_feed_used(), 83u);

    Board generated{};
    for (int p = 0; p < kSharedPoints; ++p)
        for (const Slot& s : kPointSlots[p]) generated[s.first][s.second] = static_cast<int16_t>(1 + p % 5);
    for (const auto& [corner, point] : kOuterCorners) generated[corner.first][corner.second] = static_cast<int16_t>(1 + point % 5);

    const Board now = board();
    for (int i = 0; i < kTriCount; ++i) {
        const int t = i == 48 ? 2 : i % 3;
        EXPECT_EQ(now[i][3], t) << i;
        // Each turn takes the number at slot 2 to slot 0, 0 to 1, 1 to 2.
        std::array<int16_t, 3> want;
        for (int s = 0; s < 3; ++s) want[(s + t) % 3] = generated[i][s];
        EXPECT_EQ((std::array<int16_t, 3>{now[i][0], now[i][1], now[i][2]}), want) << i;
    }
}

TEST_F(Tri7Board, DealtBoardsKeepToTheirTopValueAndTurnBackSolved) {
    std::array<int, 7> boards_with_top{};
    for (uint16_t seed = 0; seed < 600; ++seed) {
        SCOPED_TRACE(seed);
        srand16(seed);
        drawn.clear();
        tri7_random = recorded_random;
        Init_tri();
        ASSERT_EQ(drawn.size(), 83u);
        const int top = 3 + drawn[0] * 4 / 32768;
        ++boards_with_top[top];
        std::set<int> seen;
        for (int i = 0; i < kTriCount; ++i) {
            ASSERT_GE(TRI[i].turns, 0);
            ASSERT_LE(TRI[i].turns, 2);
            for (int s = 0; s < 3; ++s) {
                ASSERT_GE(TRI[i].corner[s], 1);
                ASSERT_LE(TRI[i].corner[s], top);
                seen.insert(TRI[i].corner[s]);
            }
        }
        if (top == 3) {
            ASSERT_EQ(seen, (std::set<int>{1, 2, 3}));
        }
        for (int16_t i = 0; i < kTriCount; ++i)
            for (int k = TRI[i].turns; k > 0 && k < 3; ++k) Rotate_tri(i);
        ASSERT_EQ(Check_tri(), 1);
        for (const auto& [corner, point] : kOuterCorners) {
            const Slot source = kPointSlots[point][0];
            ASSERT_EQ(TRI[corner.first].corner[corner.second], TRI[source.first].corner[source.second]);
        }
    }
    for (int top = 3; top <= 6; ++top) EXPECT_GT(boards_with_top[top], 50) << "top value " << top;
}

TEST_F(Tri7Board, ATurnMovesTheNumbersOneCornerOnAndThreeRestore) {
    const Board start = solved_board();
    for (int16_t i : {0, 1, 24, 46, 48}) {
        set_board(start);
        TRI[i].corner[0] = 7, TRI[i].corner[1] = 8, TRI[i].corner[2] = 9;
        TRI[i].turns = 1;
        Board before = board();
        Rotate_tri(i);
        Board want = before;
        want[i] = {9, 7, 8, 1};  // old 2 to 0, old 0 to 1, old 1 to 2; turns untouched
        EXPECT_EQ(board(), want) << i;
        Rotate_tri(i);
        Rotate_tri(i);
        EXPECT_EQ(board(), before) << i;
    }
}

TEST_F(Tri7Board, CheckAcceptsExactlyTheAgreeingBoards) {
    const Board solved = solved_board();
    set_board(solved);
    EXPECT_EQ(Check_tri(), 1);
    EXPECT_EQ(board(), solved) << "the check changes nothing";

    // Any one shared slot out of step is found, whichever slot of its point.
    for (size_t p = 0; p < kPointSlots.size(); ++p)
        for (const Slot& s : kPointSlots[p]) {
            Board wrong = solved;
            wrong[s.first][s.second] = static_cast<int16_t>(wrong[s.first][s.second] + 1);
            set_board(wrong);
            EXPECT_EQ(Check_tri(), 0) << "point " << p + 1 << ", slot " << s.first << "/" << s.second;
        }

    // The outer corners and the turns count for nothing.
    Board loose = solved;
    for (const auto& [corner, point] : kOuterCorners) loose[corner.first][corner.second] = -5;
    for (int i = 0; i < kTriCount; ++i) loose[i][3] = static_cast<int16_t>(i % 3);
    set_board(loose);
    EXPECT_EQ(Check_tri(), 1);

    // Any coincidence that satisfies every point is solved: all one number,
    // and a triangle of three equal numbers turned out of place.
    Board same{};
    for (auto& t : same) t = {4, 4, 4, 2};
    set_board(same);
    EXPECT_EQ(Check_tri(), 1);
    Rotate_tri(30);
    EXPECT_EQ(Check_tri(), 1);

    // One turn of a triangle whose numbers differ breaks the board.
    set_board(solved);
    Rotate_tri(30);
    EXPECT_EQ(Check_tri(), 0);
}

TEST_F(Tri7Board, AScrambleOfZerosLeavesTheBoardSolved) {
    std::vector<int16_t> draws = {0};
    for (int p = 0; p < kSharedPoints; ++p) draws.push_back(static_cast<int16_t>(1000 * p));
    draws.resize(83, 0);
    play_back(draws);
    Init_tri();
    EXPECT_EQ(Check_tri(), 1);
    for (int i = 0; i < kTriCount; ++i) EXPECT_EQ(TRI[i].turns, 0);
}

}  // namespace
