// tri7_find_test.cpp: the triangle under the mouse: the outline, the lines
// between triangles, and every pixel of the board against the drawn shapes.
#include <gtest/gtest.h>

#include <cstdint>

#include "puzzles/tri7/board.h"
#include "puzzles/tri7/find.h"
#include "ui/mouse.h"

namespace {

int16_t find_at(int x, int y) {
    mse_xin = static_cast<int16_t>(x);
    mse_yin = static_cast<int16_t>(y);
    return Find_tri();
}

TEST(Tri7Find, PointsOnTheOutlineEdgesAndOutside) {
    const struct {
        int x, y, index;
        const char* what;
    } cases[] = {
        {320, 30, 48, "inside the top triangle"},
        {320, 11, 48, "just below the apex"},
        {320, 10, -1, "the apex"},
        {180, 150, -1, "on the left side"},
        {181, 150, 33, "just inside the left side"},
        {460, 150, -1, "on the right side"},
        {459, 150, 39, "just inside the right side"},
        {42, 289, 0, "bottom left, just inside"},
        {41, 289, -1, "bottom left, on the side"},
        {598, 289, 12, "bottom right, just inside"},
        {599, 289, -1, "bottom right, on the side"},
        {320, 290, -1, "on the base"},
        {320, 289, 6, "just above the base"},
        {320, 50, 46, "a line between rows goes to the row below"},
        {320, 49, 48, "... and just above it to the row above"},
        {340, 70, 47, "a line parallel to the left side goes to its right"},
        {339, 70, 46, "... and just left of it to the left"},
        {300, 70, 45, "a line parallel to the right side goes to its left"},
        {301, 70, 46, "... and just right of it to the right"},
        {320, 90, 42, "an inner corner point: the triangle below it"},
        {201, 130, 34, "the top edge of an inverted triangle, by an upright one's point"},
        {0, 0, -1, "the screen's corner"},
        {20, 300, -1, "left of and below the board"},
        {320, 300, -1, "the message area"},
        {410, 335, -1, "the Help button"},
        {639, 349, -1, "the far corner"},
        {600, 20, -1, "right of the board"},
    };
    for (const auto& c : cases) EXPECT_EQ(find_at(c.x, c.y), c.index) << c.what << " (" << c.x << ", " << c.y << ")";
}

// Strictly inside the drawn triangle: an upright one has its top point at
// the anchor, an inverted one its bottom point; both 80 wide, 40 high.
bool strictly_inside(int index, int x, int y) {
    int16_t row, place;
    tri_position(static_cast<int16_t>(index), &row, &place);
    const int ax = 320 - 40 * row + 40 * place;
    if (place % 2 == 0) {
        const int ay = 10 + 40 * row;
        return y < ay + 40 && y - ay > x - ax && y - ay > ax - x;
    }
    const int ay = 50 + 40 * row;
    return y > ay - 40 && ay - y > x - ax && ay - y > ax - x;
}

// Strictly inside the board's drawn outline, the triangle with its apex at
// (320, 10) and its base from (40, 290) to (600, 290): on the inner side of
// each of its three edges.
bool strictly_inside_outline(int x, int y) {
    const int corners[3][2] = {{320, 10}, {600, 290}, {40, 290}};  // clockwise on the screen
    for (int i = 0; i < 3; ++i) {
        const int* a = corners[i];
        const int* b = corners[(i + 1) % 3];
        if ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0]) <= 0) return false;
    }
    return true;
}

TEST(Tri7Find, EveryPixelOffTheLinesFindsTheTriangleHoldingIt) {
    int found = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool on_line = (y - 10) % 40 == 0 || ((x + y - 330) % 80 + 80) % 80 == 0 ||
                                 ((x - y - 310) % 80 + 80) % 80 == 0;
            const int16_t index = find_at(x, y);
            const bool in_board = strictly_inside_outline(x, y);
            if (!in_board) {
                ASSERT_EQ(index, -1) << x << ", " << y;
                continue;
            }
            ASSERT_GE(index, 0) << x << ", " << y;
            if (!on_line) {
                ASSERT_TRUE(strictly_inside(index, x, y)) << index << " at " << x << ", " << y;
                ++found;
            }
        }
    }
    EXPECT_GT(found, 60000);
}

}  // namespace
