// startup_test.cpp: the whole program from start to farewell, through the
// runner: the three start-up failures, the farewell screen, and runs that
// repeat exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/runner.h"

namespace {

// Reaches the farewell whether the menu is there or not: Quit is at (575, 333).
const char kQuitScript[] = "wait 500\nclick 575 333\n";

int characters(const std::string& utf8) {
    int count = 0;
    for (const unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(RunnerStartup, EachFailurePrintsItsMessageAloneAndEndsWithStatusZero) {
    struct Case {
        const char* option;
        const char* message;
    };
    const Case cases[] = {
        {"--no-graphics", "Graphics problem..."},
        {"--no-mouse", "I can't find your mouse - did you run your mouse driver?"},
        {"--no-memory", "No enough memory to run application..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The program waits for a key after the message; the script gives one.
        const ScriptResult r = run_script(ScriptRun{"key 'x'\n", {c.option}});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.message) << "exactly the message, with no line end";
        EXPECT_EQ(r.err, "");
    }
}

TEST(RunnerStartup, TheFarewellFramesRowsOneToSeventeen) {
    const ScriptResult r = run_script(kQuitScript);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.text.size(), 25u);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(characters(r.text[row - 1]), 80) << "row " << row;

    EXPECT_EQ(r.text[0], "╔" + repeat("═", 78) + "╗");
    for (int row = 2; row <= 16; ++row) {
        EXPECT_EQ(r.text_at(1, row, 1), "║") << "row " << row;
        EXPECT_EQ(r.text_at(80, row, 1), "║") << "row " << row;
    }
    EXPECT_EQ(r.text[16], "╚" + repeat("═", 78) + "╝");
    for (int row = 18; row <= 25; ++row) EXPECT_EQ(r.text[row - 1], std::string(80, ' ')) << "row " << row;

    EXPECT_EQ(r.text_at(9, 3, 30), "Thanks for playing Quibbex II.");
    EXPECT_EQ(r.text_at(50, 16, 7), "THANKS!");
    EXPECT_EQ(r.dump["graphics_mode"], false);
}

// The best times are where the game plays, which need not be where it was
// started from: the farewell names that folder, inside its frame.
TEST(RunnerStartup, TheFarewellNamesTheFolderOfTheBestTimes) {
    const ScriptResult r = run_script(kQuitScript);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.text_at(34, 9, 21), "Quibbex II best times");
    EXPECT_EQ(r.text_at(34, 10, 12), "file QBX.SAV");
    EXPECT_EQ(r.text_at(34, 11, 32), "in the folder the game plays in:");
    const std::string folder = std::filesystem::canonical(r.dir).string();
    ASSERT_LE(folder.size(), 46u) << "a folder name this long is cut";
    EXPECT_EQ(r.text_at(34, 12, 46), folder + std::string(46 - folder.size(), ' '));
    EXPECT_EQ(r.text_at(80, 12, 1), "║");
}

TEST(RunnerStartup, TheFarewellShotIsTextModeInTheTextColours) {
    const ScriptResult r = run_script(kQuitScript);
    ASSERT_EQ(r.shot.width, 640);
    ASSERT_EQ(r.shot.height, 400) << "25 rows of 16 pixels";
    ASSERT_EQ(r.shot.palette.size(), 16u);
    using Rgb = std::array<uint8_t, 3>;
    EXPECT_EQ(r.shot.palette[1], (Rgb{0x00, 0x00, 0xAA}));
    EXPECT_EQ(r.shot.palette[6], (Rgb{0xAA, 0x55, 0x00})) << "brown";
    EXPECT_EQ(r.shot.palette[11], (Rgb{0x55, 0xFF, 0xFF}));
    EXPECT_EQ(r.shot.palette[15], (Rgb{0xFF, 0xFF, 0xFF}));

    // Row 2 inside the frame is blank: all blue. Below the frame, black.
    EXPECT_EQ(r.shot.count(8, 16, 631, 31, 1), 78 * 8 * 16);
    EXPECT_EQ(r.shot.count(0, 272, 639, 399, 0), 640 * 128);
    // The frame's corner and "THANKS!" are drawn in white on blue.
    EXPECT_GT(r.shot.count(0, 0, 7, 15, 15), 0);
    EXPECT_EQ(r.shot.count(0, 0, 7, 15, 15) + r.shot.count(0, 0, 7, 15, 1), 8 * 16);
    EXPECT_GT(r.shot.count(49 * 8, 15 * 16, 56 * 8 - 1, 16 * 16 - 1, 15), 0);
}

TEST(RunnerStartup, TheSameScriptAndTimeGiveTheSameRun) {
    // Into Slide 5, whose scrambled board comes from the random generator.
    const std::string script = "wait 300\nclick 160 132\nwait 500\nshot board.png\ndump board.json\n";
    const ScriptRun at_ten{script, {"--time", "1993-06-01T10:00:00"}};
    const ScriptResult first = run_script(at_ten);
    const ScriptResult second = run_script(at_ten);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string picture = read_file(first.root + "/board.png");
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(picture, read_file(second.root + "/board.png")) << "pixel for pixel";
    EXPECT_EQ(first.json("board.json"), second.json("board.json"));
    EXPECT_EQ(read_file(first.root + "/shot.png"), read_file(second.root + "/shot.png"));

    // A second later the seed differs, and so does the board.
    const ScriptResult later = run_script(ScriptRun{script, {"--time", "1993-06-01T10:00:01"}});
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_NE(first.json("board.json")["N"], later.json("board.json")["N"]);
}

}  // namespace
