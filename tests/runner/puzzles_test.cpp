// puzzles_test.cpp: the game's puzzles as its state names them for the page
// ("puzzles": [game, name, word] each), and each one's menu button playing it.
#include <gtest/gtest.h>

#include <string>

#include "support/runner.h"

namespace {

TEST(RunnerPuzzles, TheStateNamesEachPuzzleThatItsMenuButtonPlays) {
    const nlohmann::json table =
        nlohmann::json::parse(R"([[1,"Slide 5","slide5"],[2,"Equals 6","equal6"],[3,"Tri 7","tri7"]])");
    const struct {
        int x;  // the centre of its button on the menu
        int game;
    } cases[] = {{160, 1}, {320, 2}, {480, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const ScriptResult r =
            run_script(ScriptRun{"wait 500\ndump menu.json\nclick " + std::to_string(c.x) + " 132\nwait 500\n"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.json("menu.json")["Game"], 0);
        EXPECT_EQ(r.json("menu.json")["puzzles"], table);
        EXPECT_EQ(r.dump["Game"], c.game);
        EXPECT_EQ(r.dump["puzzles"], table);
    }
}

}  // namespace
