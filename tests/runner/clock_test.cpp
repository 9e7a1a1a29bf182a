// clock_test.cpp: the puzzle clock through the runner, on the Slide 5 screen:
// one second for each new second the game sees while it polls, the hold of a
// button keeping it running, and a long stay on a help page worth one second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/runner.h"

namespace {

// Virtual time starts on a whole second, so each second ends at a multiple
// of 1000 ms; every dump below is taken half-way between two of them.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

int clock_of(const nlohmann::json& dump) {
    return 60 * dump["Bonus_time_min"].get<int>() + dump["Bonus_time_sec"].get<int>();
}

TEST(RunnerClock, CountsSecondsSeenWhilePollingHoldingAndAfterHelp) {
    // Each step: wait until `ms` of virtual time, then the command.
    std::string s;
    int now = 0;
    auto at = [&](int ms, const std::string& command) {
        s += "wait " + std::to_string(ms - now) + "\n" + command + "\n";
        now = ms;
    };
    at(500, "move 160 132");  // Slide 5
    at(520, "down");
    at(570, "up");
    at(1500, "dump playing.json");
    // Check held for five seconds on an unsolved board.
    at(1500, "move 500 335");
    at(1520, "down");
    at(6500, "dump holding.json");
    at(6550, "up");
    at(7500, "dump before_help.json");
    // Help, thirty seconds on the page, closed by a click where no button is.
    at(7500, "move 410 335");
    at(7520, "down");
    at(7570, "up");
    at(37520, "move 600 200");
    at(37540, "down");
    at(37590, "up");
    at(37800, "dump after_help.json");
    at(47800, "dump later.json");

    const ScriptResult r = run_script(ScriptRun{s, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json playing = r.json("playing.json"), holding = r.json("holding.json"),
                         before_help = r.json("before_help.json"), after_help = r.json("after_help.json"),
                         later = r.json("later.json");
    ASSERT_EQ(playing["Game"], 1) << "Slide 5 did not start";
    EXPECT_GE(clock_of(playing), 1);
    EXPECT_EQ(clock_of(holding) - clock_of(playing), 5) << "the clock stood still under the held button";
    EXPECT_EQ(clock_of(after_help) - clock_of(before_help), 1) << "thirty seconds of help";
    EXPECT_EQ(clock_of(later) - clock_of(after_help), 10);
    EXPECT_EQ(later["Game"], 1);
}

}  // namespace
