// splash_test.cpp: the splash picture at start-up, through the runner: the
// three-second pause when the file is there, the picture in blue on black
// during it, and left in dark blue under the first menu.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "support/pbm.h"
#include "support/runner.h"

namespace {

using Rgb = std::array<uint8_t, 3>;
const std::string kFixtures = QBX_PCX_FIXTURES;
// The picture's place, centred on the 640 by 350 screen: (640 - 400) / 2 = 120 and (350 - 300) / 2
// = 25. It covers x 120 to 519 and y 25 to 324.
constexpr int kLeft = 120, kTop = 25, kWidth = 400, kHeight = 300;

std::string fixture(const std::string& name) { return read_file(kFixtures + "/" + name); }

Pbm read_pbm(const std::string& name) { return read_pbm_file(kFixtures + "/" + name); }

bool in_picture(int x, int y) {
    return x >= kLeft && x < kLeft + kWidth && y >= kTop && y < kTop + kHeight;
}

// The pause hangs on the file opening, not on its contents: broken and even empty files wait the
// same 3000 ms as a good one.
TEST(RunnerSplash, StartUpPausesThreeSecondsOnlyWhenThePictureFileOpens) {
    const ScriptResult none = run_script("");
    ASSERT_EQ(none.status, 0) << none.err;
    ASSERT_TRUE(none.dump.contains("time_ms"));
    // Time the start-up takes with no picture. Subtracting it below leaves the pause alone, and
    // virtual time makes an exact comparison possible.
    const int64_t base = none.dump["time_ms"];
    EXPECT_LT(base, 1000) << "no picture, no pause";

    struct Case {
        const char* what;
        std::string bytes;
        int pause_ms;
    };
    const Case cases[] = {
        {"the game's own splash", read_file(QBX_SPLASH_PICTURE), 3000},
        {"a first byte that is not 10", fixture("bad_first_byte.pcx"), 3000},
        {"an empty file", "", 3000},
        {"a header too wide for the screen", fixture("width_521.pcx"), 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run{""};
        run.files["VORTELAN.PCX"] = c.bytes;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(static_cast<int64_t>(r.dump["time_ms"]) - base, c.pause_ms);
    }
}

TEST(RunnerSplash, TheGamesOwnSplashIsDrawnInsideItsPlace) {
    // 1500 ms falls halfway through the pause, before the menu is drawn.
    ScriptRun run{"wait 1500\nshot splash.png\n"};
    run.files["VORTELAN.PCX"] = read_file(QBX_SPLASH_PICTURE);
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture shot = r.picture("splash.png");
    ASSERT_EQ(shot.width, 640);

    // Both corners passed to count are included, hence the - 1.
    const int set = shot.count(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1, 8);
    EXPECT_GT(set, 2000) << "the name and the motifs";
    // Colours 8 and 0 together fill all 120000 pixels of the place, so no other colour occurs in
    // it.
    EXPECT_EQ(set + shot.count(kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1, 0), kWidth * kHeight);
    // Zeros over the whole page plus the set pixels inside the place make 224000, which leaves no
    // room for a nonzero pixel outside it.
    EXPECT_EQ(shot.count(0, 0, 639, 349, 0) + set, 640 * 350) << "nothing outside the picture";
}

TEST(RunnerSplash, ShownBlueOnBlackThenLeftDarkBlueUnderTheMenu) {
    const Pbm bits = read_pbm("picture_400x300.pbm");
    ASSERT_EQ(bits.width, kWidth);
    ASSERT_EQ(bits.height, kHeight);

    // Shots during the pause, and of the menu once it is drawn.
    const std::string script = "wait 1500\nshot splash.png\nwait 2000\n";
    // The script runs to 3500 ms, past the pause, so the shot at the end of the run shows the
    // menu, while splash.png shows the picture.
    ScriptRun with{script};
    with.files["VORTELAN.PCX"] = fixture("picture_400x300.pcx");
    const ScriptResult r = run_script(with);
    const ScriptResult plain = run_script(ScriptRun{"wait 500\n"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(plain.status, 0) << plain.err;

    const Picture splash = r.picture("splash.png");
    ASSERT_EQ(splash.width, 640);
    // The pixels keep index 8 throughout; the palette is what turns the picture from this blue to
    // the menu's dark blue.
    EXPECT_EQ(splash.palette[0], (Rgb{0x00, 0x00, 0x00})) << "black behind the picture";
    EXPECT_EQ(splash.palette[8], (Rgb{0x00, 0x00, 0xAA})) << "the picture in blue";
    int wrong = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            // in_picture comes first so that bits.get is asked only for x 0 to 399 and y 0 to 299.
            const bool set = in_picture(x, y) && bits.get(x - kLeft, y - kTop);
            // Every mismatch before the limit raises wrong, but just the first five are reported,
            // so a shifted picture does not print thousands of lines.
            if (splash.at(x, y) != (set ? 8 : 0) && ++wrong <= 5)
                ADD_FAILURE() << "during the pause (" << x << ", " << y << ") is " << int(splash.at(x, y));
        }

    // The menu is drawn over the picture without clearing it: wherever the
    // two menus differ, the picture shows through in dark blue on blue.
    const Picture& menu = r.shot;
    const Picture& bare = plain.shot;
    ASSERT_EQ(menu.width, 640);
    ASSERT_EQ(bare.width, 640);
    EXPECT_EQ(menu.palette[0], (Rgb{0x00, 0x00, 0xAA})) << "blue background";
    EXPECT_EQ(menu.palette[8], (Rgb{0x00, 0x00, 0x55})) << "the picture in dark blue";
    EXPECT_EQ(menu.palette[1], (Rgb{0x00, 0x00, 0x00}));
    int showing = 0, uncovered = 0;
    wrong = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool set = in_picture(x, y) && bits.get(x - kLeft, y - kTop);
            // Counted before the equal pixels are skipped: a picture pixel that failed to show
            // matches the bare menu, and it must still raise uncovered above showing.
            if (set && bare.at(x, y) == 0) ++uncovered;
            if (menu.at(x, y) == bare.at(x, y)) continue;
            // The one allowed difference is a set picture pixel turning background 0 into 8; a
            // change to the menu's own drawing counts as wrong.
            if (set && bare.at(x, y) == 0 && menu.at(x, y) == 8)
                ++showing;
            else if (++wrong <= 5)
                ADD_FAILURE() << "under the menu (" << x << ", " << y << ") is " << int(menu.at(x, y))
                              << ", " << int(bare.at(x, y)) << " without the picture";
        }
    // Without this, a menu covering the whole picture would pass the next check as 0 == 0.
    EXPECT_GT(showing, 0);
    EXPECT_EQ(showing, uncovered) << "the picture shows wherever the menu leaves the page bare";
}

}  // namespace
