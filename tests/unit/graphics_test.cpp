// graphics_test.cpp: the graphics library at the pixel: lines, rectangles,
// filled polygons, text in both fonts, image blocks, clipping, the palette and
// the modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_test_hooks.h"
#include "platform/screen.h"
#include "support/test_host.h"

namespace {

using Page = uint8_t[kScreenHeight][kScreenWidth];

// A reference into the screen itself, so tests can plant pixels through it as well as read them.
Page& page(int p) { return pc_screen.pages[p]; }

// Takes the bytes of all pages, so a comparison also catches stray writes to the page that is not
// being drawn on.
std::vector<uint8_t> snapshot() {
    const auto* bytes = &pc_screen.pages[0][0][0];
    return {bytes, bytes + sizeof pc_screen.pages};
}

// With the background colour this counts the drawn pixels. A result of 0 means the page is filled
// with that one colour.
int count_not(int p, uint8_t color) {
    int n = 0;
    for (auto& row : page(p))
        for (uint8_t v : row) n += v != color;
    return n;
}

// Starts inside out, so the first pixel found sets all four sides through min and max. If none is
// found, right stays at -1 and the box is empty.
struct Box {
    int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// Where page 0 differs from the colour it was filled with.
Box ink(uint8_t background) {
    Box b;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (page(0)[y][x] != background) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

class Graphics : public ::testing::Test {
protected:
    // A driver refused by an earlier test is allowed again before initgraph runs. initgraph
    // reports failure by changing driver, and the fatal check then keeps the test body from
    // running on a screen that was not set up.
    void SetUp() override {
        test_host_reset();
        graphics_refuse_driver(-1);
        int16_t driver = VGA, mode = VGAMED;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(driver, VGA);
    }
    void TearDown() override { graphics_refuse_driver(-1); }
};

// --- lines and rectangles ---------------------------------------------------

TEST_F(Graphics, LinesIncludeBothEndPointsAndStayConnected) {
    struct Case {
        int16_t x1, y1, x2, y2;
    };
    // The list has a single point, level and upright lines, both directions of one slope, steep
    // and falling lines, and one from the screen's last pixel.
    const Case cases[] = {
        {10, 10, 10, 10},  {10, 10, 50, 10}, {10, 10, 10, 50},  {10, 10, 50, 30},
        {50, 30, 10, 10},  {10, 10, 20, 60}, {100, 5, 5, 100},  {639, 349, 600, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
        cleardevice();
        setcolor(14);
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(page(0)[c.y1][c.x1], 14);
        EXPECT_EQ(page(0)[c.y2][c.x2], 14);
        // One pixel per step along the longer axis, all inside the line's box.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        // From 10,10 to 50,30 the longer axis takes 40 steps, which makes 41 pixels. A gap would
        // lower the count and a doubled corner would raise it. The single point has 0 steps and 1
        // pixel.
        EXPECT_EQ(count_not(0, 0), steps + 1);
        const Box b = ink(0);
        EXPECT_EQ(b.left, std::min(c.x1, c.x2));
        EXPECT_EQ(b.right, std::max(c.x1, c.x2));
        EXPECT_EQ(b.top, std::min(c.y1, c.y2));
        EXPECT_EQ(b.bottom, std::max(c.y1, c.y2));
    }
}

TEST_F(Graphics, LinesAreCutAtTheScreenEdges) {
    setcolor(3);
    // 901 pixels long, of which the 640 on the screen remain.
    line(-100, 175, 800, 175);
    EXPECT_EQ(count_not(0, 0), kScreenWidth);
    for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(page(0)[175][x], 3);
    line(-1000, -1000, -10, -10);
    // The far end is the largest 16-bit coordinate, so the differences along the line are large
    // too. Neither this line nor the one before it touches the screen, so the count must not
    // change.
    line(700, 400, 32767, 32767);
    EXPECT_EQ(count_not(0, 0), kScreenWidth);
    EXPECT_EQ(count_not(1, 0), 0);
}

TEST_F(Graphics, RectanglesAreInclusiveOutlines) {
    setcolor(15);
    rectangle(10, 20, 30, 40);
    // The scan goes five pixels beyond the rectangle on each side, so an outline one pixel too
    // large would be seen.
    for (int y = 15; y <= 45; ++y)
        for (int x = 5; x <= 35; ++x) {
            const bool edge = (x == 10 || x == 30) ? (y >= 20 && y <= 40) : (y == 20 || y == 40) && x >= 10 && x <= 30;
            ASSERT_EQ(page(0)[y][x], edge ? 15 : 0) << x << "," << y;
        }
    cleardevice();
    // All four sides fall on the same pixel, which must still be drawn.
    rectangle(5, 5, 5, 5);
    EXPECT_EQ(count_not(0, 0), 1);
    EXPECT_EQ(page(0)[5][5], 15);
}

// --- filled polygons --------------------------------------------------------

TEST_F(Graphics, FilledRectangleCoversExactlyItsRectangleWithTheOutlineOnTop) {
    // The buttons' face: light grey with a black outline on the rectangle's edge.
    page(0)[119][104] = 9;  // neighbours just outside must survive
    // Five points for four corners: the first is repeated at the end to close the outline.
    const int16_t points[] = {105, 120, 215, 120, 215, 145, 105, 145, 105, 120};
    setfillstyle(SOLID_FILL, 7);
    setcolor(1);
    fillpoly(5, points);
    for (int y = 110; y <= 155; ++y)
        for (int x = 95; x <= 225; ++x) {
            const bool inside = x >= 105 && x <= 215 && y >= 120 && y <= 145;
            const bool edge = inside && (x == 105 || x == 215 || y == 120 || y == 145);
            // The edge is tested first because the outline in the current colour lies over the
            // fill. Corner 105,120 is black, its inner neighbour 106,121 is grey, and 104,119
            // keeps its 9.
            const int want = edge ? 1 : inside ? 7 : (x == 104 && y == 119) ? 9 : 0;
            ASSERT_EQ(page(0)[y][x], want) << x << "," << y;
        }
}

TEST_F(Graphics, FilledPolygonsFillTheirInsideAndOutlineTheirEdges) {
    struct Shape {
        const char* name;
        std::vector<int16_t> points;
        std::function<bool(int, int)> inside;  // pixel centres strictly inside
    };
    // Positive when the point lies on the inner side of the edge from a to b, for corners listed
    // clockwise on a screen whose y grows downwards. For the edge 100,100 to 200,100 and the point
    // 150,120 it is 100 x 20 - 0 x 50 = 2000. On the edge itself it is 0, so such points are not
    // inside.
    const auto cross = [](int ax, int ay, int bx, int by, int px, int py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const Shape shapes[] = {
        {"triangle", {100, 100, 200, 100, 150, 180, 100, 100},
         [&](int x, int y) {
             return cross(100, 100, 200, 100, x, y) > 0 && cross(200, 100, 150, 180, x, y) > 0 &&
                    cross(150, 180, 100, 100, x, y) > 0;
         }},
        {"apex up", {300, 200, 340, 130, 380, 200, 300, 200},
         [&](int x, int y) {
             return cross(300, 200, 340, 130, x, y) > 0 && cross(340, 130, 380, 200, x, y) > 0 &&
                    cross(380, 200, 300, 200, x, y) > 0;
         }},
        {"L, concave", {20, 20, 60, 20, 60, 50, 40, 50, 40, 90, 20, 90, 20, 20},
         [](int x, int y) { return (x > 20 && x < 60 && y > 20 && y < 50) || (x > 20 && x < 40 && y > 20 && y < 90); }},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        const int n = static_cast<int>(s.points.size() / 2);
        // The outline's pixels are those of the library's own lines (tested above).
        setactivepage(1);
        cleardevice();
        setcolor(1);
        // n points with the first repeated make n - 1 edges. Drawn on page 1, they serve as the
        // pattern for the outline on page 0.
        for (int i = 0; i + 1 < n; ++i)
            line(s.points[2 * i], s.points[2 * i + 1], s.points[2 * i + 2], s.points[2 * i + 3]);
        setactivepage(0);
        cleardevice();
        setfillstyle(SOLID_FILL, 7);
        setcolor(1);
        fillpoly(static_cast<int16_t>(n), s.points.data());
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 400; ++x) {
                // The outline wins over the fill wherever a pixel belongs to both. The scanned
                // area of 400 by 220 holds all three shapes with room to spare, so spilled fill is
                // noticed as well.
                const int want = page(1)[y][x] == 1 ? 1 : s.inside(x, y) ? 7 : 0;
                ASSERT_EQ(page(0)[y][x], want) << x << "," << y;
            }
    }
}

TEST_F(Graphics, PolygonsReachingOffTheScreenAreCut) {
    const int16_t points[] = {-100, -100, 800, -100, 800, 500, -100, 500, -100, -100};
    setfillstyle(SOLID_FILL, 5);
    setcolor(1);
    fillpoly(5, points);
    // The outline lies wholly off the screen, so none of its colour 1 may show up along the edges.
    EXPECT_EQ(count_not(0, 5), 0);
    EXPECT_EQ(count_not(1, 0), 0);
    // No points, or no array at all, must draw nothing and must not crash.
    fillpoly(0, points);
    fillpoly(3, nullptr);
    EXPECT_EQ(count_not(0, 5), 0);
}

// --- text -------------------------------------------------------------------

struct TextCase {
    int16_t font, size;
    const char* text;
    bool descends;  // reaches below the baseline ("Q" of the stroked font)
};

// The third text is made of the four arrows and the division sign, which lie outside ASCII and are
// drawn with the 8x8 font.
const TextCase kTextCases[] = {
    {DEFAULT_FONT, 1, "Help", false},
    {DEFAULT_FONT, 2, "Hi 5", false},
    {DEFAULT_FONT, 1, "\x18\x19\x1a\x1b\xf6", false},
    {TRIPLEX_FONT, 2, "Slide 5", false},
    {TRIPLEX_FONT, 6, "Quibbex  II", true},
};

// Text can be erased by drawing it again in the background's colour, provided that both drawings
// cover the same pixels and use no blended shades. This holds the library to that for each font
// and justification.
TEST_F(Graphics, TextRedrawnInTheColourBeneathLeavesNoTrace) {
    for (const TextCase& c : kTextCases)
        for (int16_t h = 0; h <= 2; ++h)
            for (int16_t v = 0; v <= 2; ++v) {
                SCOPED_TRACE(testing::Message() << "font " << c.font << " size " << c.size << " '" << c.text
                                                << "' justify " << h << "," << v);
                setfillstyle(SOLID_FILL, 7);
                setcolor(7);
                // Covers the whole page. Its outline has the fill's colour, so the text starts
                // from a page of plain 7.
                const int16_t panel[] = {0, 0, 639, 0, 639, 349, 0, 349, 0, 0};
                fillpoly(5, panel);
                const std::vector<uint8_t> blank = snapshot();
                settextstyle(c.font, HORIZ_DIR, c.size);
                settextjustify(h, v);
                setcolor(1);
                outtextxy(320, 175, c.text);
                const std::vector<uint8_t> drawn = snapshot();
                EXPECT_GT(count_not(0, 7), 0);
                setcolor(7);
                outtextxy(320, 175, c.text);
                // The snapshots are compared inside EXPECT_TRUE because EXPECT_EQ would try to
                // print two very long vectors on a failure.
                EXPECT_TRUE(snapshot() == blank) << "residue after erasing";
                setcolor(1);
                outtextxy(320, 175, c.text);
                EXPECT_TRUE(snapshot() == drawn) << "different pixels the second time";
            }
}

TEST_F(Graphics, JustificationPlacesTheTextAroundThePoint) {
    const int x = 320, y = 175;
    for (const TextCase& c : kTextCases)
        for (int16_t h = 0; h <= 2; ++h)
            for (int16_t v = 0; v <= 2; ++v) {
                SCOPED_TRACE(testing::Message() << "font " << c.font << " size " << c.size << " justify " << h
                                                << "," << v);
                cleardevice();
                settextstyle(c.font, HORIZ_DIR, c.size);
                settextjustify(h, v);
                setcolor(15);
                outtextxy(x, y, c.text);
                const Box b = ink(0);
                ASSERT_FALSE(b.empty());
                // Allows 3 pixels at size 1 and 18 at size 6, since the empty margins of a glyph
                // grow with its size.
                const int slack = 3 * c.size;  // glyph side bearings and the stroke pen
                if (h == LEFT_TEXT) {
                    EXPECT_TRUE(b.left >= x && b.left <= x + slack) << b.left;
                } else if (h == RIGHT_TEXT) {
                    // The pen of the stroked font may reach up to 2 pixels past the point, hence
                    // the 3.
                    EXPECT_TRUE(b.right < x + 3 && b.right >= x - slack) << b.right;
                } else {
                    EXPECT_LE(std::abs((b.left + b.right) / 2 - x), slack);
                }
                if (v == TOP_TEXT) {
                    EXPECT_TRUE(b.top >= y && b.top <= y + slack) << b.top;
                } else if (v == BOTTOM_TEXT) {
                    EXPECT_GE(b.bottom, y - slack);
                    // A text with a descender may reach further below the point, so the upper
                    // limit is left out for it.
                    if (!c.descends) {
                        EXPECT_LT(b.bottom, y + 3);
                    }
                } else {
                    EXPECT_LE(std::abs((b.top + b.bottom) / 2 - y), slack);
                }
                // The ink may be wider than the measured width by the pen's few pixels and no
                // more. Code that centres or frames a text by textwidth depends on this.
                EXPECT_LE(b.right - b.left + 1, textwidth(c.text) + 3);
            }
}

TEST_F(Graphics, BitmapTextMeasuresEightPixelsPerCharacterPerSize) {
    for (int16_t size : {1, 2, 3}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        // Five characters of 8 pixels make 40, so 80 at size 2 and 120 at size 3.
        EXPECT_EQ(textwidth("Enter"), 40 * size);
        EXPECT_EQ(textheight("Enter"), 8 * size);
    }
    // A glyph at size 2 is the size 1 glyph with each pixel doubled.
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(15);
    outtextxy(100, 100, "A");
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            // The highest bit of a font row is the leftmost pixel, so 0x80 moved right by the
            // column picks the pixel.
            const int want = (kFont8x8[static_cast<unsigned char>('A')][row] & (0x80 >> column)) ? 15 : 0;
            // d runs over the 2 by 2 block of one font pixel: d / 2 is the row and d % 2 the
            // column. The pixel at row 3, column 2 covers x 104 to 105 and y 106 to 107.
            for (int d = 0; d < 4; ++d)
                ASSERT_EQ(page(0)[100 + 2 * row + d / 2][100 + 2 * column + d % 2], want);
        }
}

TEST_F(Graphics, TriplexSkipsCharactersItLacks) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 2);
    EXPECT_EQ(textwidth("\x18\xf6"), 0);
    // The literal is split because B is a hexadecimal digit and would otherwise be read as part of
    // the \x18 escape. A character the font lacks must take no width, or the letters after it
    // would shift.
    EXPECT_EQ(textwidth("A\x18" "B"), textwidth("AB"));
    setcolor(15);
    outtextxy(100, 100, "\x18\xf6");
    EXPECT_EQ(count_not(0, 0), 0);
}

// The PC character set's glyphs where they differ from ASCII, in every font.
TEST(Fonts, PcCharacterSetGlyphsAreMapped) {
    // The three tables have rows of different lengths and so different types. A function for each
    // hides that and lets one set of checks serve them all.
    struct Font {
        const char* name;
        int height;
        std::function<uint8_t(int, int)> row;
    };
    const Font fonts[] = {
        {"8x8", 8, [](int c, int r) { return kFont8x8[c][r]; }},
        {"8x14", 14, [](int c, int r) { return kFont8x14[c][r]; }},
        {"8x16", 16, [](int c, int r) { return kFont8x16[c][r]; }},
    };
    for (const Font& f : fonts) {
        SCOPED_TRACE(f.name);
        // Counts the set bits in the rows from "from" up to but not including "to", so two halves
        // that share a border do not count a row twice.
        const auto ink_in_rows = [&](int c, int from, int to) {
            int n = 0;
            for (int r = from; r < to; ++r) n += __builtin_popcount(f.row(c, r));
            return n;
        };
        // The mask picks the columns: 0xF0 is the left half of the cell and 0x0F the right half.
        const auto ink_in_columns = [&](int c, uint8_t mask) {
            int n = 0;
            for (int r = 0; r < f.height; ++r) n += __builtin_popcount(f.row(c, r) & mask);
            return n;
        };
        const int half = f.height / 2;
        // Characters 0 and space must be blank, while the A shows that the table is not blank
        // throughout.
        EXPECT_EQ(ink_in_rows(0, 0, f.height), 0);
        EXPECT_EQ(ink_in_rows(' ', 0, f.height), 0);
        EXPECT_GT(ink_in_rows('A', 0, f.height), 0);
        // Arrows: the head, where the ink gathers, lies on the side they point to.
        EXPECT_GT(ink_in_rows(24, 0, half), ink_in_rows(24, half, f.height)) << "up";
        EXPECT_LT(ink_in_rows(25, 0, half), ink_in_rows(25, half, f.height)) << "down";
        EXPECT_GT(ink_in_columns(26, 0x0F), ink_in_columns(26, 0xF0)) << "right";
        EXPECT_LT(ink_in_columns(27, 0x0F), ink_in_columns(27, 0xF0)) << "left";
        // The division sign: a dot, a bar and a dot, three bands of rows.
        int bands = 0;
        // A band starts at a row with ink whose upper neighbour is blank or does not exist, so
        // each run of inked rows counts once.
        for (int r = 0; r < f.height; ++r) bands += f.row(246, r) != 0 && (r == 0 || f.row(246, r - 1) == 0);
        EXPECT_EQ(bands, 3) << "division sign";
        // Box drawing reaches the cell's edges so frames join up.
        for (int r = 0; r < f.height; ++r) EXPECT_NE(f.row(186, r), 0) << "double vertical, row " << r;
        EXPECT_EQ(f.row(201, f.height - 1), f.row(186, f.height - 1)) << "corner joins the vertical";
        bool full_row = false;
        // A row of 0xFF touches both sides of the cell, so neighbouring cells join into an
        // unbroken line.
        for (int r = 0; r < f.height; ++r) full_row |= f.row(205, r) == 0xFF;
        EXPECT_TRUE(full_row) << "double horizontal";
        // Half blocks: the upper one and the lower one tile the cell, meeting
        // at its middle give or take a row, as the PC's own fonts drew them.
        for (int r = 0; r < f.height; ++r) {
            EXPECT_EQ(f.row(223, r) | f.row(220, r), 0xFF) << "half blocks, row " << r;
            EXPECT_EQ(f.row(223, r) & f.row(220, r), 0) << "half blocks, row " << r;
        }
        // The two rows around the middle are left open. For the 8x14 font, half is 7, so rows 0 to
        // 5 must be full with 48 pixels and rows 8 to 13 empty.
        EXPECT_EQ(ink_in_rows(223, 0, half - 1), 8 * (half - 1));
        EXPECT_EQ(ink_in_rows(223, half + 1, f.height), 0);
    }
}

// --- image blocks -------------------------------------------------------------

TEST_F(Graphics, ImageSizeFollowsThePlanarLayout) {
    struct Case {
        int16_t left, top, right, bottom;
        uint32_t bytes;
    };
    // The size is 6 bytes plus 4 slices of whole bytes for each row. The help frame is 403 pixels
    // wide, so 51 bytes, and 203 high: 4 x 51 x 203 + 6 = 41418. The width counts and not the
    // position: 5 to 12 is 8 pixels and takes one byte, while 0 to 8 is 9 pixels and takes two.
    const Case cases[] = {
        {119, 44, 521, 246, 41418},  // the help frame's region
        {0, 0, 0, 0, 10},
        {0, 0, 7, 0, 10},
        {0, 0, 8, 0, 14},
        {5, 5, 12, 6, 14},
        {0, 0, 639, 349, 6 + 4 * 80 * 350},
        {10, 10, 9, 20, 0},  // right of left: no image
        {10, 10, 20, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imagesize(c.left, c.top, c.right, c.bottom), c.bytes)
            << c.left << "," << c.top << "-" << c.right << "," << c.bottom;
}

TEST_F(Graphics, ImageBlocksHoldFourPlaneSlicesPerRow) {
    // Colour 8 is bit 3, the first slice; colour 1 is bit 0, the last.
    page(0)[30][21] = 8;
    page(0)[31][29] = 1;
    page(0)[31][30] = 15;
    // 11 pixels need 2 bytes in each slice, so the two rows take 16 bytes. With 4 in front for the
    // size and 2 at the end, the block has 22.
    std::vector<uint8_t> block(imagesize(20, 30, 30, 31));
    getimage(20, 30, 30, 31, block.data());
    ASSERT_EQ(block.size(), 6u + 4 * 2 * 2);
    // Two 16-bit numbers, low byte first: the width less one and the height less one.
    const std::vector<uint8_t> header = {10, 0, 1, 0};
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 4), header);
    // Pixel 21 is column 1 of the block, which is bit 0x40 of the first byte. Colour 8 sets it in
    // the first slice alone.
    const std::vector<uint8_t> row0 = {0x40, 0, 0, 0, 0, 0, 0, 0};
    // Columns 9 and 10 are bits 0x40 and 0x20 of each slice's second byte. Colour 15 puts 0x20 in
    // all four slices, and colour 1 adds 0x40 in the last, which makes 0x60.
    const std::vector<uint8_t> row1 = {0, 0x20, 0, 0x20, 0, 0x20, 0, 0x60};
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4, block.begin() + 12), row0);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 12, block.begin() + 20), row1);
}

TEST_F(Graphics, ImagesRoundTripAndCopyOrOrOntoThePage) {
    // Every colour, at an odd alignment, over the help frame's region.
    for (int y = 44; y <= 246; ++y)
        for (int x = 119; x <= 521; ++x) page(0)[y][x] = static_cast<uint8_t>((x * 7 + y * 3) % 16);
    const std::vector<uint8_t> before = snapshot();
    std::vector<uint8_t> block(imagesize(119, 44, 521, 246));
    ASSERT_EQ(block.size(), 41418u);
    getimage(119, 44, 521, 246, block.data());
    setcolor(6);
    // Paints over most of the saved region, so putimage has something to restore.
    const int16_t frame[] = {123, 48, 517, 48, 517, 242, 123, 242, 123, 48};
    setfillstyle(SOLID_FILL, 15);
    fillpoly(5, frame);
    putimage(119, 44, block.data(), COPY_PUT);
    EXPECT_TRUE(snapshot() == before);

    // Or: set bits add to what is there, clear bits leave it.
    cleardevice();
    for (int x = 0; x < 40; ++x) page(0)[201][x] = 1;
    // 4 bytes of size, 40 / 8 = 5 bytes for each of 4 slices in 2 rows, and the 2 bytes at the
    // end: 46 in all.
    std::vector<uint8_t> band(4 + 4 * 5 * 2 + 2, 0);  // 40 by 2, built by hand as the splash loader does
    band[0] = 39;
    band[2] = 1;
    band[4] = 0xF0;             // row 0, first slice: pixels 0 to 3 get bit 3
    // Past the 4 bytes of size and the 20 bytes of row 0, byte 4 of the slice holds pixels 32 to
    // 39, and bit 0x01 is the last of them.
    band[4 + 20 + 4] = 0x01;    // row 1, first slice, last byte: pixel 39
    putimage(100, 200, band.data(), OR_PUT);
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(page(0)[200][100 + x], x < 4 ? 8 : 0) << x;
        EXPECT_EQ(page(0)[201][100 + x], x == 39 ? 8 : 0) << x;
        // This stretch lies to the left of the image, so it has to keep the colour planted above.
        EXPECT_EQ(page(0)[201][x], 1) << x;
    }
    page(0)[200][101] = 3;
    putimage(100, 200, band.data(), OR_PUT);
    // 3 | 8 = 11. A plain copy would have left 8.
    EXPECT_EQ(page(0)[200][101], 11);
}

TEST_F(Graphics, ImagesAreCutAtTheScreenEdgesAndNeverWriteOutsideThePages) {
    std::vector<uint8_t> block(imagesize(0, 0, 99, 49));
    std::fill(block.begin(), block.end(), 0xFF);  // all pixels colour 15
    // The fill above also covered the size, so it is set again here: 100 by 50, each stored less
    // one.
    block[0] = 99;
    block[1] = 0;
    block[2] = 49;
    block[3] = 0;
    struct Case {
        const char* name;
        int16_t x, y;
        int left, top, right, bottom;  // what should turn white
    };
    // At -60, -20 the first 60 columns and 20 rows are lost, which leaves 40 by 30 pixels at the
    // top left corner. The last case expects nothing and says so with a right side smaller than
    // its left.
    const Case cases[] = {
        {"below the screen", 300, 330, 300, 330, 399, 349},
        {"past the right edge", 600, 100, 600, 100, 639, 149},
        {"past the bottom right corner", 590, 320, 590, 320, 639, 349},
        {"above and left", -60, -20, 0, 0, 39, 29},
        {"wholly off the screen", 700, 400, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both pages are cleared, since rows written past the bottom of page 0 would land at the
        // start of page 1.
        for (int p = 0; p < 2; ++p) {
            setactivepage(static_cast<int16_t>(p));
            cleardevice();
        }
        setactivepage(0);
        putimage(c.x, c.y, block.data(), COPY_PUT);
        const int want = c.right < c.left ? 0 : (c.right - c.left + 1) * (c.bottom - c.top + 1);
        EXPECT_EQ(count_not(0, 0), want);
        if (want > 0) {
            const Box b = ink(0);
            EXPECT_EQ(b.left, c.left);
            EXPECT_EQ(b.top, c.top);
            EXPECT_EQ(b.right, c.right);
            EXPECT_EQ(b.bottom, c.bottom);
        }
        EXPECT_EQ(count_not(1, 0), 0) << "wrote into the other page";
    }
    // Saving a region that reaches off the screen reads colour 0 there.
    setactivepage(0);
    cleardevice();
    for (int y = 340; y < 350; ++y)
        for (int x = 630; x < 640; ++x) page(0)[y][x] = 12;
    // 20 by 20 pixels, of which the 10 by 10 at the top left are on the screen.
    std::vector<uint8_t> corner(imagesize(630, 340, 649, 359));
    getimage(630, 340, 649, 359, corner.data());
    cleardevice();
    putimage(100, 100, corner.data(), COPY_PUT);
    // Only the quarter that was on the screen brings back colour. Were the other columns read on
    // into the next row or past the page, more than 100 pixels could appear.
    EXPECT_EQ(count_not(0, 0), 100);
    EXPECT_EQ(page(0)[100][100], 12);
    EXPECT_EQ(page(0)[109][109], 12);
    EXPECT_EQ(page(0)[110][110], 0);
}

TEST_F(Graphics, TextAndFillsAreCutAtTheEdgesToo) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(15);
    // Each W is 32 pixels wide at size 4, so the first is cut at the right edge, the second lies
    // wholly outside, and both run past the bottom.
    outtextxy(620, 330, "WW");
    outtextxy(-20, -20, "WW");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 6);
    outtextxy(600, 340, "Quibbex");
    EXPECT_EQ(count_not(1, 0), 0) << "ran past the bottom";
    // Pixels that ran past the right edge would come out at the left end of the following row. The
    // text at -20, -20 ends far above row 300 and does not disturb this.
    for (int y = 300; y < kScreenHeight; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(page(0)[y][x], 0) << "wrapped to the next row";
}

// --- pages, palette and modes -----------------------------------------------

TEST_F(Graphics, DrawingGoesToTheActivePageAndClearingClearsOnlyIt) {
    setactivepage(1);
    setcolor(4);
    line(0, 0, 639, 349);
    setvisualpage(1);
    EXPECT_EQ(pc_screen.visual_page, 1);
    EXPECT_EQ(count_not(0, 0), 0);
    // The diagonal has one pixel for each column. It went to page 1 because drawing follows the
    // active page, whichever page is shown.
    EXPECT_EQ(count_not(1, 0), kScreenWidth);
    setactivepage(0);
    line(0, 0, 10, 0);
    // Page 0 is active now, so the diagonal on page 1 has to survive although page 1 is the one on
    // show.
    cleardevice();
    EXPECT_EQ(count_not(1, 0), kScreenWidth);
    setactivepage(2);  // no such page: stays on page 0
    line(0, 0, 10, 0);
    EXPECT_EQ(count_not(0, 0), 11);
}

TEST_F(Graphics, DrawingOnTheVisualPageTellsTheHost) {
    // Each entry makes one kind of change to what is shown. The image is one pixel in size, as its
    // first four bytes are 0, and setting the visual page counts even when that page is already on
    // show.
    const std::vector<std::function<void()>> calls = {
        [] { line(1, 1, 5, 5); },
        [] { rectangle(1, 1, 5, 5); },
        [] { const int16_t p[] = {1, 1, 5, 1, 5, 5, 1, 1}; fillpoly(4, p); },
        [] { outtextxy(10, 10, "x"); },
        [] { cleardevice(); },
        [] { static uint8_t b[14] = {}; putimage(0, 0, b, COPY_PUT); },
        [] { setpalette(3, 9); },
        [] { setbkcolor(2); },
        [] { setvisualpage(0); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        const uint32_t before = pc_screen.generation;
        calls[i]();
        // The test asks for a different number, not for one more, so a call made up of several
        // drawing steps may raise it several times.
        EXPECT_NE(pc_screen.generation, before) << "call " << i;
    }
}

TEST_F(Graphics, PaletteStartsWithTheEgaDefaultsAndSetbkcolorCopiesAnEntry) {
    // The numbers are the display's own colour values, not entry numbers, so they part from the
    // index at entry 6 and from 8 upwards.
    const uint8_t defaults[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(std::memcmp(pc_screen.palette, defaults, 16), 0);
    // Start-up: black behind the splash, whose colour 8 is blue; then the
    // game's blue background, black at 1 and dark blue at 8.
    setbkcolor(0);
    setpalette(8, 1);
    EXPECT_EQ(pc_screen.palette[0], 0);
    EXPECT_EQ(pc_screen.palette[8], 1);
    // The order matters: entry 1 still holds 1, blue, when it is copied. After setpalette(1, 0)
    // the background would come out black.
    setbkcolor(1);
    setpalette(1, 0);
    setpalette(8, 8);
    EXPECT_EQ(pc_screen.palette[0], 1) << "blue";
    EXPECT_EQ(pc_screen.palette[1], 0) << "black";
    EXPECT_EQ(pc_screen.palette[8], 8) << "dark blue";
    // Entry 0 takes the entry's current value; 0 always gives black.
    setpalette(3, 44);
    setbkcolor(3);
    EXPECT_EQ(pc_screen.palette[0], 44);
    // Entry 0 holds 44 at this point, so copying it onto itself would change nothing. Black shows
    // that 0 is a case of its own.
    setbkcolor(0);
    EXPECT_EQ(pc_screen.palette[0], 0);
    setpalette(16, 5);  // no such entry
    setbkcolor(-1);
    EXPECT_EQ(pc_screen.palette[0], 0);
}

TEST_F(Graphics, InitgraphClearsBothPagesAndResetsTheState) {
    // Each setting is moved away from its default first, so that a reset which misses one is
    // noticed below.
    setactivepage(1);
    setcolor(4);
    rectangle(0, 0, 100, 100);
    setvisualpage(1);
    setpalette(5, 33);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 6);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setfillstyle(SOLID_FILL, 2);
    int16_t driver = EGA, mode = EGAHI;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, EGA);
    EXPECT_TRUE(pc_screen.graphics_mode);
    EXPECT_EQ(pc_screen.active_page, 0);
    EXPECT_EQ(pc_screen.visual_page, 0);
    EXPECT_EQ(count_not(0, 0) + count_not(1, 0), 0);
    EXPECT_EQ(pc_screen.palette[5], 5);
    EXPECT_EQ(getcolor(), 15);
    // The default text style: the 8x8 font at size 1, left and top.
    outtextxy(50, 60, "A");
    const Box b = ink(0);
    // Left and top justification put the glyph's cell at 50, 60, and at size 1 it ends at row 67.
    // The large centred text style set before would fail these limits.
    EXPECT_GE(b.left, 50);
    EXPECT_GE(b.top, 60);
    EXPECT_LE(b.bottom, 67);
    const int16_t square[] = {200, 200, 210, 200, 210, 210, 200, 210, 200, 200};
    fillpoly(5, square);
    // Neither a fill style nor a colour was set after initgraph, so this pixel shows the default
    // fill.
    EXPECT_EQ(page(0)[205][205], 15) << "default fill";
    restorecrtmode();
    EXPECT_FALSE(pc_screen.graphics_mode);
}

TEST_F(Graphics, MissingCardsAndDisplaysShowAsFailures) {
    graphics_refuse_driver(VGA);
    // SetUp has already switched to graphics, so the flag is cleared by hand to show that the
    // refused call does not set it.
    pc_screen.graphics_mode = false;
    int16_t driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "");
    // The caller's variable is the only sign of failure, so it must no longer name the card that
    // was asked for.
    EXPECT_NE(driver, VGA);
    EXPECT_FALSE(pc_screen.graphics_mode);
    driver = EGA;
    initgraph(&driver, &mode, "");
    // Refusing VGA leaves EGA usable, so a caller can try the one and fall back on the other.
    EXPECT_EQ(driver, EGA);
    EXPECT_EQ(graphics_driver_in_use(), EGA);
    EXPECT_TRUE(pc_screen.graphics_mode);

    driver = 7;  // no such driver
    initgraph(&driver, &mode, "");
    EXPECT_LT(driver, 0);
    driver = VGA;
    graphics_refuse_driver(-1);
    // The driver itself is allowed again here, so the failure comes from the mode alone.
    mode = 2;  // only the 640x350 mode exists
    initgraph(&driver, &mode, "");
    EXPECT_LT(driver, 0);

    EXPECT_GE(registerbgidriver(EGAVGA_driver), 0);
    EXPECT_GE(registerbgifont(triplex_font), 0);
    // Drivers and fonts are told apart: each is refused by the other's function with a negative
    // result.
    EXPECT_LT(registerbgidriver(triplex_font), 0);
    EXPECT_LT(registerbgifont(EGAVGA_driver), 0);
    // Without a display, both the registration and initgraph have to report failure, though the
    // same driver registered well a few lines above.
    test_host.display_ok = false;
    EXPECT_LT(registerbgidriver(EGAVGA_driver), 0);
    driver = VGA;
    mode = VGAMED;
    initgraph(&driver, &mode, "");
    EXPECT_NE(driver, VGA);
}

}  // namespace
