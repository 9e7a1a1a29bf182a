// pause_input_test.cpp: what the player does while the game pauses and reads
// no buttons (the splash, "CORRECT !!", the Equal 6 blink, Tri 7 giving up, a
// name being typed) happens to the mouse as it happens and is never acted on
// afterwards, wherever in the pause it falls and whatever was typed beside it;
// a button held across a pause is held, not a new press. Quick clicks while
// the game reads the mouse, as during a button's press animation, are still
// each taken in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/runner.h"
#include "support/save_file.h"
#include "support/slide5_solver.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string wait(int ms) { return ms > 0 ? "wait " + std::to_string(ms) + "\n" : ""; }
std::string tap(int x, int y) { return at(x, y) + "wait 20\ndown\nwait 50\nup\nwait 200\n"; }
// Ends on the release, so what follows is timed from it.
std::string press(int x, int y) { return at(x, y) + "wait 20\ndown\nwait 50\nup\n"; }

// The menu's "Slide 5": a click that gets through after a pause starts a puzzle.
const std::string kOverSlide5 = at(160, 132);

// Places 1 to 8 of every column at 0:00, so no solving time ranks and the
// game goes straight back to the menu after a puzzle's pause.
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

ScriptResult run_with(const std::string& script, const std::map<std::string, std::string>& files) {
    ScriptRun run{script, kWhen};
    run.files = files;
    run.timeout_seconds = 120;
    return run_script(run);
}

// Into each puzzle from the menu, the board it deals with this start time,
// and the clicks that solve it.
const std::string kIntoSlide5 = "wait 500\n" + tap(160, 132) + "wait 300\n";
const std::string kIntoEqual6 = "wait 500\n" + tap(320, 132) + "wait 300\n";
const std::string kIntoTri7 = "wait 500\n" + tap(480, 132) + "wait 300\n";

std::string solving_slide5() {
    const ScriptResult dealt = run_script(ScriptRun{kIntoSlide5, kWhen});
    const std::vector<int> arrows =
        slide5_solve(slide5_board_of(dealt.dump["N"]), slide5_board_of(dealt.dump["S"]));
    EXPECT_FALSE(arrows.empty());
    std::string script = kIntoSlide5;
    for (int arrow : arrows) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += tap(x, y);
    }
    return script;
}

// Each square opened by a click, its number typed and entered.
std::string solving_equal6() {
    const ScriptResult dealt = run_script(ScriptRun{kIntoEqual6, kWhen});
    std::string script = kIntoEqual6;
    const std::vector<int> solution = dealt.dump["EQUISTORE"].get<std::vector<int>>();
    for (int k = 0; k < 9; ++k) {
        script += tap(85 + 110 * (k / 3), 40 + 60 * (k % 3));
        for (char digit : std::to_string(solution[k])) {
            script += "key '";
            script += digit;
            script += "'\nwait 200\n";
        }
        script += "key Enter\nwait 200\n";
    }
    return script;
}

// Triangle index = 49 - (r + 1)^2 + p; a click well inside it turns it once.
std::string turn_tri(int index) {
    int row = 0;
    while (index < 49 - (row + 1) * (row + 1)) ++row;
    const int place = index - (49 - (row + 1) * (row + 1));
    const int x = 320 - 40 * row + 40 * place;
    return tap(x, place % 2 == 0 ? 10 + 40 * row + 27 : 50 + 40 * row - 27) + "wait 100\n";
}

std::string solving_tri7() {
    const ScriptResult dealt = run_script(ScriptRun{kIntoTri7, kWhen});
    std::string script = kIntoTri7;
    for (int i = 0; i < 49; ++i)
        for (int k = dealt.dump["TRI"].at(i).at("turns").get<int>(); k > 0 && k < 3; ++k) script += turn_tri(i);
    return script;
}

// A pause, from the release of the click that starts it.
struct Pause {
    const char* name;
    std::string into;   // ends on that release
    std::map<std::string, std::string> files;
    std::function<bool(const ScriptResult&)> lasts;   // true while the pause goes on
    int game_after;     // Game once it is over and nothing was clicked
    int game_clicked;   // Game after a click once it is over
};

// The last millisecond of the pause after `into`: the largest t at which a
// run stopped t ms after it still finds the pause going on.
int last_moment(const Pause& pause) {
    int lo = 0, hi = 30000;
    EXPECT_TRUE(pause.lasts(run_with(pause.into + "quit\n", pause.files))) << pause.name << ": no pause";
    EXPECT_FALSE(pause.lasts(run_with(pause.into + wait(hi) + "quit\n", pause.files))) << pause.name << ": no end";
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (pause.lasts(run_with(pause.into + wait(mid) + "quit\n", pause.files)) ? lo : hi) = mid;
    }
    return lo;
}

// What the player does, timed from the pause's start (0) and its last
// millisecond (end): events in order, each at its own time.
struct Step {
    int after_start;   // ms after the start; or, if from_end, ms before the end
    bool from_end;
    std::string what;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
    bool seen;   // acts once the pause is over
};

const std::vector<Case> kCases = {
    {"a tap early in the pause", {{100, false, kOverSlide5 + "down\n"}, {150, false, "up\n"}}, false},
    {"a tap in its last 100 ms", {{90, true, kOverSlide5 + "down\n"}, {40, true, "up\n"}}, false},
    {"a double tap ending on its last ms",
     {{90, true, kOverSlide5 + "down\n"}, {60, true, "up\n"}, {30, true, "down\n"}, {0, true, "up\n"}}, false},
    {"keys, then a tap", {{100, false, kOverSlide5 + "key 'a'\nkey 'b'\ndown\n"}, {150, false, "up\n"}}, false},
    {"keys, then a hold across its end", {{100, false, kOverSlide5 + "key 'a'\nkey 'b'\ndown\n"}, {-500, true, "up\n"}}, false},
    {"a tap once it is over", {{-500, true, kOverSlide5 + "down\n"}, {-550, true, "up\n"}}, true},
};

std::string script_of(const Pause& pause, const Case& c, int end) {
    std::string script = pause.into;
    int now = 0;
    for (const Step& step : c.steps) {
        const int when = step.from_end ? end - step.after_start : step.after_start;
        script += wait(when - now) + step.what;
        now = std::max(now, when);
    }
    // Time for a click that got through to act, and for Tri 7's turns to end
    // when a held button held them up.
    return script + wait(20000);
}

void check(const Pause& pause) {
    const int end = last_moment(pause);
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(pause.name) + ", " + c.name + " (the pause's last ms: " + std::to_string(end) + ")");
        const ScriptResult r = run_with(script_of(pause, c, end), pause.files);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["Game"], c.seen ? pause.game_clicked : pause.game_after);
    }
}

bool splash_shows(const ScriptResult& r) {
    return !r.shot.palette.empty() && r.shot.palette[0] == std::array<uint8_t, 3>{0, 0, 0};
}
std::function<bool(const ScriptResult&)> in_game(int game) {
    return [game](const ScriptResult& r) { return r.dump["Game"] == game; };
}
// "Click to continue..." at (320, 305) ends Tri 7's turns.
bool tri7_turns_back(const ScriptResult& r) { return r.shot.count(262, 297, 378, 313, 15) == 0; }

std::map<std::string, std::string> with_table() { return {{"QBX.SAV", full_table()}}; }

// The splash stands for 3000 ms from start-up; the menu follows at once.
TEST(RunnerPauseInput, TheSplash) {
    check({"the splash", "", {{"VORTELAN.PCX", read_file(QBX_SPLASH_PICTURE)}}, splash_shows, 0, 1});
}

TEST(RunnerPauseInput, Slide5Correct) {
    check({"Slide 5's CORRECT !!", solving_slide5() + press(500, 335), with_table(), in_game(1), 0, 1});
}

TEST(RunnerPauseInput, Equal6Blink) {
    check({"Equal 6's blink", solving_equal6() + press(500, 335), with_table(), in_game(2), 0, 1});
}

TEST(RunnerPauseInput, Tri7Correct) {
    check({"Tri 7's CORRECT !!", solving_tri7() + press(500, 335), with_table(), in_game(3), 0, 1});
}

// Tri 7's "Quit" turns every triangle back one frame at a time, then waits
// behind "Click to continue..." for a click or a key.
TEST(RunnerPauseInput, Tri7GivingUp) {
    check({"Tri 7's turns back", kIntoTri7 + press(590, 335), {}, tri7_turns_back, 3, 0});
}

// A name being typed reads only the keyboard; Enter ends it. The same cases,
// timed from the entry's start and from the Enter that ends it.
TEST(RunnerPauseInput, ANameEntry) {
    const std::string into = solving_slide5() + press(500, 335) + "wait 2500\n";   // past CORRECT !!
    const int enter = 1500;
    const struct {
        const char* name;
        std::string during;   // from the entry's start, lasting `enter` ms
        std::string after;    // once the menu is back
        int game;
        const char* name_kept;
    } cases[] = {
        {"a tap early in the entry", wait(100) + kOverSlide5 + "down\nwait 50\nup\n" + wait(enter - 150), "", 0, ""},
        {"a tap in its last 100 ms", wait(enter - 90) + kOverSlide5 + "down\nwait 50\nup\nwait 40\n", "", 0, ""},
        {"a double tap ending with the Enter",
         wait(enter - 90) + kOverSlide5 + "down\nwait 30\nup\nwait 30\ndown\nwait 30\nup\n", "", 0, ""},
        {"keys, then a tap", wait(100) + "type \"ab\"\n" + kOverSlide5 + "down\nwait 50\nup\n" + wait(enter - 150), "",
         0, "ab"},
        {"keys, then a hold across the Enter", wait(100) + "type \"ab\"\n" + kOverSlide5 + "down\n" + wait(enter - 100),
         "wait 500\nup\n", 0, "ab"},
        {"a tap once the menu is back", wait(enter), "wait 500\n" + kOverSlide5 + "down\nwait 50\nup\n", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptResult r = run_with(into + c.during + "key Enter\n" + c.after + "wait 1000\n", {});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["Game"], c.game);
        EXPECT_EQ(sav_name(r.game_file("QBX.SAV"), 1, 1), c.name_kept);
    }
}

// A held button is seen as held: the menu waits for its release before a
// pass, and the release alone starts nothing.
TEST(RunnerPauseInput, AButtonHeldThroughTheSplashIsHeldWhenTheMenuLooks) {
    ScriptRun run{kOverSlide5 + "wait 1000\ndown\nwait 2800\nwait 200\nup\nwait 300\n" + tap(160, 132) + "wait 300\n",
                  kWhen};
    run.files["VORTELAN.PCX"] = read_file(QBX_SPLASH_PICTURE);
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 1) << "a new tap after the release starts the puzzle";
}

// Two clicks on an arrow within a button's press animation (190 ms) shift
// the row twice: its waits are shorter than a pause, so the game takes the
// clicks one by one, as a player means a double click.
TEST(RunnerPauseInput, ADoubleClickOnASlide5ArrowShiftsTwice) {
    const ScriptResult dealt = run_script(ScriptRun{kIntoSlide5, kWhen});
    ASSERT_EQ(dealt.dump["Game"], 1);
    const Slide5Board board = slide5_board_of(dealt.dump["N"]);
    int x, y;
    slide5_arrow_at(30, &x, &y);
    const ScriptResult r = run_script(ScriptRun{
        kIntoSlide5 + at(x, y) + "wait 20\ndown\nwait 30\nup\nwait 30\ndown\nwait 30\nup\nwait 500\n", kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slide5_board_of(r.dump["N"]), slide5_play(board, {30, 30}));
}

}  // namespace
