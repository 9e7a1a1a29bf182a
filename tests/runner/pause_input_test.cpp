// pause_input_test.cpp: what the player does while the game pauses (the
// splash, "CORRECT !!", Tri 7 giving up) happens to the mouse as it happens
// and is never acted on afterwards; a button held across a pause is held, not
// a new press. Quick clicks while the game reads the mouse, as during a
// button's press animation, are still each taken in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/runner.h"
#include "support/slide5_solver.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string tap(int x, int y) { return at(x, y) + "wait 20\ndown\nwait 50\nup\nwait 200\n"; }

// The menu's "Slide 5" button, and what a tap, a hold and a double tap over
// it do at a moment of the game.
const std::string kOverSlide5 = at(160, 132);
const std::string kTap = "down\nwait 50\nup\n";
const std::string kDoubleTap = "down\nwait 30\nup\nwait 30\ndown\nwait 30\nup\n";

std::string splash_picture() { return read_file(QBX_SPLASH_PICTURE); }

struct PauseCase {
    const char* name;
    std::string script;
    int game_after;   // Game at the end of the run
};

// The splash stands for 3000 ms from start-up; the menu follows at once.
TEST(RunnerPauseInput, InputDuringTheSplashDoesNothingOnceTheMenuShows) {
    const std::vector<PauseCase> cases = {
        {"a tap during the splash", kOverSlide5 + "wait 1000\n" + kTap + "wait 2500\n", 0},
        {"a double tap during the splash", kOverSlide5 + "wait 1000\n" + kDoubleTap + "wait 2500\n", 0},
        {"a hold from the splash into the menu", kOverSlide5 + "wait 1000\ndown\nwait 3000\nup\nwait 500\n", 0},
        {"a tap once the menu shows", kOverSlide5 + "wait 3500\n" + kTap + "wait 500\n", 1},
    };
    const std::string picture = splash_picture();
    ASSERT_FALSE(picture.empty());
    for (const PauseCase& c : cases) {
        ScriptRun run{c.script, kWhen};
        run.files["VORTELAN.PCX"] = picture;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.dump["Game"], c.game_after) << c.name;
    }
}

// A held button is seen as held: the menu waits for its release before a
// pass, and the release alone starts nothing.
TEST(RunnerPauseInput, AButtonHeldThroughTheSplashIsHeldWhenTheMenuLooks) {
    ScriptRun run{kOverSlide5 + "wait 1000\ndown\nwait 2800\ndump held.json\nwait 200\nup\nwait 300\n" +
                      tap(160, 132) + "wait 300\n",
                  kWhen};
    run.files["VORTELAN.PCX"] = splash_picture();
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 1) << "a new tap after the release starts the puzzle";
}

using Board = Slide5Board;
Board board_of(const nlohmann::json& grid) {
    Board b{};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[5 * c + r] = grid.at(c).at(r).get<int>();
    return b;
}

const std::string kIntoSlide5 = "wait 500\n" + tap(160, 132) + "wait 300\n";

// Places 1 to 8 of every column at 0:00, so no solving time ranks and the
// game goes straight back to the menu after "CORRECT !!".
std::string full_table() {
    std::string sav = "Q&X";
    sav += '\x02';
    for (int place = 1; place <= 10; ++place) {
        for (int column = 0; column < 3; ++column) {
            std::string name = "Best";
            name.resize(13, '\0');
            sav += name;
        }
        for (int column = 0; column < 3; ++column) sav += place <= 8 ? std::string(2, '\0') : std::string("\x0f\x27", 2);
    }
    sav += std::string(4, '\0');   // the sum of 24 times of 0
    return sav;
}

std::string solved_then(const std::string& during_pause) {
    const ScriptResult dealt = run_script(ScriptRun{kIntoSlide5, kWhen});
    EXPECT_EQ(dealt.dump["Game"], 1);
    const std::vector<int> arrows = slide5_solve(board_of(dealt.dump["N"]), board_of(dealt.dump["S"]));
    EXPECT_FALSE(arrows.empty());
    std::string script = kIntoSlide5;
    for (int arrow : arrows) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += tap(x, y);
    }
    // Check, then the pause of 2000 ms; the menu is back after it.
    return script + at(500, 335) + "wait 20\ndown\nwait 50\nup\nwait 300\n" + during_pause;
}

TEST(RunnerPauseInput, InputDuringCorrectDoesNothingInTheMenuThatFollows) {
    const std::vector<PauseCase> cases = {
        {"a tap during the pause", kOverSlide5 + "wait 500\n" + kTap + "wait 2000\n", 0},
        {"a double tap during the pause", kOverSlide5 + "wait 500\n" + kDoubleTap + "wait 2000\n", 0},
        {"a hold from the pause into the menu", kOverSlide5 + "wait 500\ndown\nwait 2500\nup\nwait 500\n", 0},
    };
    for (const PauseCase& c : cases) {
        ScriptRun run{solved_then(c.script), kWhen};
        run.files["QBX.SAV"] = full_table();
        run.timeout_seconds = 120;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.dump["Game"], c.game_after) << c.name;
        EXPECT_EQ(r.game_file("QBX.SAV"), full_table()) << c.name << ": the time did not rank";
    }
}

// Tri 7's "Quit" turns every triangle back one frame at a time; a tap made
// meanwhile is not the click that "Click to continue..." waits for.
TEST(RunnerPauseInput, ATapWhileTri7TurnsItsBoardBackDoesNotEndTheWaitAfter) {
    const std::string into_tri7 = "wait 500\n" + tap(480, 132) + "wait 300\n";
    const ScriptResult r =
        run_script(ScriptRun{into_tri7 + tap(590, 335) + "wait 600\n" + at(320, 200) + kTap + "wait 40000\n", kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 3) << "still waiting behind \"Click to continue...\"";
}

// Two clicks on an arrow within a button's press animation (190 ms) shift
// the row twice: the game reads the mouse throughout, so neither is old.
TEST(RunnerPauseInput, ADoubleClickOnASlide5ArrowShiftsTwice) {
    const ScriptResult dealt = run_script(ScriptRun{kIntoSlide5, kWhen});
    ASSERT_EQ(dealt.dump["Game"], 1);
    const Board board = board_of(dealt.dump["N"]);
    int x, y;
    slide5_arrow_at(30, &x, &y);
    const ScriptResult r = run_script(ScriptRun{kIntoSlide5 + at(x, y) + "wait 20\n" + kDoubleTap + "wait 500\n", kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(board_of(r.dump["N"]), slide5_play(board, {30, 30}));
}

}  // namespace
