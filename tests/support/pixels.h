// pixels.h: what the screens are made of, as tests look for it in a shot:
// a raised button's outline and bevels, and the cell of a character of the
// 8 by 8 font drawn centred at a point.
#pragma once

#include <string>
#include <vector>

#include "support/runner.h"

struct PixelColour {
    int x, y, colour;
};

// A rectangle of the screen, corners included.
struct Box {
    int left, top, right, bottom;
};

// How many pixels of the screen differ between two shots, leaving out the
// boxes given (a clock that runs on, a triangle that turned).
inline int differing_pixels(const Picture& a, const Picture& b, const std::vector<Box>& except = {}) {
    int count = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            bool skipped = false;
            for (const Box& e : except) skipped |= x >= e.left && x <= e.right && y >= e.top && y <= e.bottom;
            if (!skipped) count += a.at(x, y) != b.at(x, y);
        }
    return count;
}

// A raised button on (x1, y1)-(x2, y2): black outline, two light lines top
// and left, two dark lines bottom and right, the grey face.
inline std::vector<PixelColour> raised_button_pixels(int x1, int y1, int x2, int y2) {
    return {
        {x1, y1, 1},          {x2, y2, 1},          {x1, y2, 1},
        {x1 + 1, y1 + 1, 15}, {x1 + 2, y1 + 2, 15}, {x1 + 1, y2 - 2, 15},
        {x1 + 10, y1 + 1, 15}, {x1 + 1, y2 - 1, 8},  {x2 - 1, y1 + 1, 8},
        {x2 - 2, y1 + 2, 8},  {x2 - 1, y2 - 1, 8},  {x1 + 10, y2 - 2, 8},
        {x1 + 3, y1 + 3, 7},  {x2 - 3, y2 - 3, 7},
    };
}

// The 8 by 8 cell of a character drawn centred at (cx, cy), row by row, '#'
// where the pixel has the colour, '.' where it has another.
inline std::vector<std::string> glyph_cell(const Picture& p, int cx, int cy, int colour) {
    std::vector<std::string> rows;
    for (int y = cy - 4; y < cy + 4; ++y) {
        std::string row;
        for (int x = cx - 4; x < cx + 4; ++x) row += p.at(x, y) == colour ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// Signs of the PC character set in the 8 by 8 font.
const std::vector<std::string> kGlyphPlus = {"........", "...##...", "...##...", ".######.",
                                             "...##...", "...##...", "........", "........"};
const std::vector<std::string> kGlyphMinus = {"........", "........", "........", ".######.",
                                              "........", "........", "........", "........"};
const std::vector<std::string> kGlyphTimes = {"........", "........", "##...##.", ".##.##..",
                                              "..###...", ".##.##..", "##...##.", "........"};
