// slide5_test.cpp: Slide 5 played through the runner, from the menu to the
// best-times file: a whole game solved by clicks, Check and Quit on right and
// wrong boards, the help page's closing click, a drag, and the sum panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/runner.h"
#include "support/save_checks.h"
#include "support/slide5_solver.h"

namespace {

// A fixed start time fixes the random seed, so every run gets the same board.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};
std::string press(int x, int y) { return press_script(x, y, 200); }
// From start-up through the menu's "Slide 5" button into the game.
const std::string kStart = "wait 500\n" + press(160, 132) + "wait 300\n";

// Cell p = 5c + r, as the board is stored.
using Board = Slide5Board;

bool lines_right(const Board& b, int target) {
    for (int i = 0; i < 5; ++i) {
        int column = 0, row = 0;
        for (int j = 0; j < 5; ++j) {
            column += b[5 * i + j];
            row += b[5 * j + i];
        }
        if (column != target || row != target) return false;
    }
    return true;
}

std::string script_of(const std::vector<int>& arrows) {
    std::string script;
    for (int arrow : arrows) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += press(x, y);
    }
    return script;
}

// The first run: the board the game deals for kWhen.
struct Dealt {
    Board n, s;
    int score;
};
Dealt deal() {
    const ScriptResult r = run_script(ScriptRun{kStart, kWhen});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 1);
    return {slide5_board_of(r.dump["N"]), slide5_board_of(r.dump["S"]), r.dump["SCORE"].get<int>()};
}

// "CORRECT !!" and "Click to continue..." are centred at (320, 309).
int message_pixels(const Picture& p) { return p.count(240, 304, 400, 314, 15); }

// Into the game and the clicks that bring the dealt board to its solution.
std::string solving_script() {
    const Dealt dealt = deal();
    EXPECT_FALSE(lines_right(dealt.n, dealt.score)) << "this start time deals a solved board";
    const std::vector<int> arrows = slide5_solve(dealt.n, dealt.s);
    EXPECT_FALSE(arrows.empty());
    EXPECT_TRUE(lines_right(slide5_play(dealt.n, arrows), dealt.score));
    return kStart + script_of(arrows);
}

TEST(RunnerSlide5, AGameSolvedByClicksIsRecordedInColumnOne) {
    const std::string script = solving_script() + "shot solved.png\n" + press(500, 335) +  // Check
                               "shot correct.png\ndump correct.json\n" + name_entry_script("Ada", 2500);
    ScriptRun run{script, kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json at_check = r.json("correct.json");
    EXPECT_TRUE(lines_right(slide5_board_of(at_check["N"]), at_check["SCORE"].get<int>()));
    // After all those moves the grid and its sums look exactly as the same
    // numbers drawn once, when giving up shows them: no pixel of an old
    // number or sum is left.
    const ScriptResult gave_up = run_script(ScriptRun{kStart + press(590, 335), kWhen});
    const Picture solved = r.picture("solved.png");
    int differing = 0;
    for (int y = 65; y <= 265; ++y)
        for (int x = 185; x <= 455; ++x) differing += solved.at(x, y) != gave_up.shot.at(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(message_pixels(solved), 0);
    EXPECT_GT(message_pixels(r.picture("correct.png")), 20) << "CORRECT !!";

    const int16_t time = static_cast<int16_t>(100 * at_check["Bonus_time_min"].get<int>() +
                                              at_check["Bonus_time_sec"].get<int>());
    EXPECT_GT(time, 0);
    expect_only_entry(r.game_file("QBX.SAV"), 1, "Ada", time);  // Slide 5's column

    // Back in the menu, place 1 of the Slide 5 column shows the name.
    EXPECT_EQ(r.dump["Game"], 0);
    EXPECT_GT(r.shot.count(90, 160, 150, 170, 11), 0);
}

TEST(RunnerSlide5, QuitOnASolvedBoardCountsAsSolved) {
    ScriptRun run{solving_script() + press(590, 335) +  // Quit
                      "shot correct.png\n" + name_entry_script("Bo", 2500),
                  kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(message_pixels(r.picture("correct.png")), 20) << "CORRECT !!";
    expect_first_place(r.game_file("QBX.SAV"), 1, "Bo");
}

TEST(RunnerSlide5, CheckOnAWrongBoardGoesOnAndQuitShowsTheSolutionRecordingNothing) {
    const Dealt dealt = deal();
    ASSERT_FALSE(lines_right(dealt.n, dealt.score));
    const std::string script = kStart +
                               "shot before.png\n" + press(500, 335) +  // Check
                               "wait 1500\nshot checked.png\ndump checked.json\n" + press(590, 335) +  // Quit
                               "shot gave_up.png\ndump gave_up.json\n" + press(320, 200) + "wait 1000\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    // Check changed nothing but its own animation; the clock went on.
    const nlohmann::json checked = r.json("checked.json");
    EXPECT_EQ(checked["Game"], 1);
    EXPECT_EQ(slide5_board_of(checked["N"]), dealt.n);
    EXPECT_GT(checked["Bonus_time_sec"].get<int>(), 1);
    const Picture before = r.picture("before.png");
    const Picture after_check = r.picture("checked.png");
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 640; ++x) differing += before.at(x, y) != after_check.at(x, y);
    EXPECT_EQ(differing, 0) << "above the clock and the buttons";
    EXPECT_EQ(message_pixels(after_check), 0);

    EXPECT_EQ(slide5_board_of(r.json("gave_up.json")["N"]), dealt.s);
    EXPECT_EQ(message_pixels(before), 0);
    const Picture shown = r.picture("gave_up.png");
    EXPECT_GT(message_pixels(shown), 20) << "Click to continue...";

    // All twenty sums now read the target: the same light cyan pixels in a
    // box around each sum's centre, and nothing else of that colour nearby.
    std::vector<std::pair<int, int>> centres;
    for (int i = 0; i < 5; ++i) {
        centres.push_back({200, 105 + 30 * i});
        centres.push_back({440, 105 + 30 * i});
        centres.push_back({240 + 40 * i, 75});
        centres.push_back({240 + 40 * i, 255});
    }
    auto sum_box = [&](const Picture& p, std::pair<int, int> centre) {
        std::vector<bool> bits;
        for (int y = centre.second - 7; y <= centre.second + 7; ++y)
            for (int x = centre.first - 17; x <= centre.first + 17; ++x) bits.push_back(p.at(x, y) == 11);
        return bits;
    };
    const std::vector<bool> first = sum_box(shown, centres[0]);
    EXPECT_GT(std::count(first.begin(), first.end(), true), 10);
    for (const auto& centre : centres)
        EXPECT_EQ(sum_box(shown, centre), first) << "sum at " << centre.first << ", " << centre.second;

    EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
    EXPECT_EQ(r.dump["Game"], 0) << "the click went back to the menu";
}

TEST(RunnerSlide5, TheClickThatClosesHelpPressesTheArrowBeneathIt) {
    const Dealt dealt = deal();
    const std::string script = kStart +
                               press(410, 335) +  // Help
                               "dump help_open.json\n"
                               "move 160 135\ndown\nwait 400\nup\nwait 300\n";  // closes it over row 1's left arrow
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(slide5_board_of(r.json("help_open.json")["N"]), dealt.n) << "the Help click moved nothing";
    Board shifted = dealt.n;
    for (int c = 0; c < 5; ++c) shifted[5 * c + 1] = dealt.n[5 * ((c + 1) % 5) + 1];
    EXPECT_EQ(slide5_board_of(r.dump["N"]), shifted);
    EXPECT_EQ(r.dump["Game"], 1);
}

TEST(RunnerSlide5, AButtonHeldFromEmptySpaceOntoAnArrowPressesIt) {
    const Dealt dealt = deal();
    const std::string script = kStart +
                               "move 600 200\nwait 20\ndown\nwait 100\n"
                               "move 240 285\nwait 100\nup\nwait 300\n";  // onto column 0's down arrow
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    Board shifted = dealt.n;
    for (int row = 0; row < 5; ++row) shifted[row] = dealt.n[(row + 4) % 5];
    EXPECT_EQ(slide5_board_of(r.dump["N"]), shifted);
}

TEST(RunnerSlide5, TheSumPanelShowsTheTargetRightAlignedInFourCells) {
    // Where the clock stands when the game is dealt; it counts the seconds
    // of the time of day, which turn at whole seconds of the run.
    const ScriptResult dealt = run_script(ScriptRun{kStart, kWhen});
    ASSERT_EQ(dealt.status, 0) << dealt.err;
    const int score = dealt.dump["SCORE"].get<int>();
    const int clock = dealt.dump["Bonus_time_sec"].get<int>();
    const int now = dealt.dump["time_ms"].get<int>();
    ASSERT_LT(clock, score);
    // Let the clock reach the target's value in seconds: its last two cells
    // then show the same two digits as the panel's sum.
    const int wait = (now / 1000 + score - clock) * 1000 + 500 - now;
    const ScriptResult r = run_script(ScriptRun{kStart + "wait " + std::to_string(wait) + "\n", kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dump["Bonus_time_min"], 0);
    ASSERT_EQ(r.dump["Bonus_time_sec"], score) << "wait tuned to the clock";

    // Cell column k starts at x = 8 (k - 1), row j at y = 14 (j - 1).
    auto cell = [&](int column, int row) {
        std::vector<uint8_t> pixels;
        for (int y = 14 * (row - 1); y < 14 * row; ++y)
            for (int x = 8 * (column - 1); x < 8 * column; ++x) pixels.push_back(r.shot.at(x, y));
        return pixels;
    };
    const std::vector<uint8_t> blank(8 * 14, 0);
    EXPECT_EQ(cell(17, 23), blank);
    EXPECT_EQ(cell(18, 23), blank);
    EXPECT_NE(cell(19, 23), blank);
    EXPECT_EQ(cell(19, 23), cell(20, 24)) << "tens digit, as in the clock's 00:" << score;
    EXPECT_EQ(cell(20, 23), cell(21, 24)) << "units digit";
}

}  // namespace
