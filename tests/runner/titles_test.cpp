// titles_test.cpp: each screen's title in the triplex font, as the game draws
// it: centred on its documented point, inside the room between the board (or
// the top of the screen) and the buttons below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/runner.h"

namespace {

std::string press(int x, int y) { return press_script(x, y, 300); }

TEST(RunnerTitles, EachTitleIsCentredOnItsPointAndFitsItsRoom) {
    const struct {
        const char* text;
        std::string script;          // from start-up to the screen
        int colour, size, x, y;      // as documented
        int left, top, right, bottom;  // its room: nothing else of that colour in it
    } titles[] = {
        {"Quibbex  II", "wait 500\n", 14, 6, 320, 38, 0, 0, 639, 119},  // above the puzzle buttons
        {"Slide 5", "wait 500\n" + press(160, 132), 15, 2, 500, 305, 425, 291, 639, 324},
        {"Equal 6", "wait 500\n" + press(320, 132), 15, 2, 470, 300, 385, 231, 639, 324},
        {"Tri 7", "wait 500\n" + press(480, 132), 15, 2, 500, 310, 385, 291, 639, 324},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.text);
        const ScriptResult r = run_script(ScriptRun{t.script, {"--time", "1994-03-05T10:20:30"}});
        ASSERT_EQ(r.status, 0) << r.err;
        int left = 640, right = -1, top = 350, bottom = -1, ink = 0;
        for (int y = t.top; y <= t.bottom; ++y)
            for (int x = t.left; x <= t.right; ++x)
                if (r.shot.at(x, y) == t.colour) {
                    ++ink;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GT(ink, 100);
        // The font's spacing after the last letter and its descenders move
        // the ink off the point by a little, more at a larger size.
        EXPECT_LE(std::abs(left + right - 2 * t.x), t.size) << left << " to " << right;
        EXPECT_LE(std::abs(top + bottom - 2 * t.y), 3 * t.size) << top << " to " << bottom;
        EXPECT_GT(left, t.left);
        EXPECT_GT(top, t.top);
        EXPECT_LT(right, t.right);
        EXPECT_LT(bottom, t.bottom) << "it runs into what lies below";
        EXPECT_GE(bottom - top, 4 * t.size) << "too small to read as a title";
    }
}

}  // namespace
