// window_daily_test.cpp: quibbex.exe --daily under wine: the date's Equals 6
// on show as the native runner deals it, typed in through its squares, its
// result in the history of the days in the game's folder, and no table.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "recording.h"
#include "window_play.h"

namespace {

TEST(WindowsDaily, TheDatesEquals6IsTheRunnersAndItsSolveGoesIntoTheHistory) {
    const std::string date = "2027-01-04";
    const ScriptResult at_start = run_script(ScriptRun{"", {"--daily", date, "--puzzle", "equal6"}});
    ASSERT_EQ(at_start.status, 0) << at_start.err;
    ASSERT_EQ(at_start.dump["Game"], 2);
    const std::string deal = at_start.dump["deals"][0][1].get<std::string>();
    const std::vector<int> solution = at_start.dump["EQUISTORE"].get<std::vector<int>>();
    ASSERT_EQ(solution.size(), 9u);

    GameRun run = windows_game({"--window", "1280x960", "--daily", "--puzzle", "equal6", "--date", date});
    const TempDir player = test_folder();
    run.dir = player.str();
    Game game(run);
    ASSERT_TRUE(game.wait_ready(60)) << game.err();
    // All but the clock panel, whose time runs on.
    Picture first;
    ASSERT_TRUE(eventually(
        [&] {
            return differing_pixels(first = screen_of(game), at_start.shot, {{50, 295, 185, 349}}) == 0;
        },
        10))
        << "the window shows the runner's board of the date";

    // The keys go to the window with the focus: a window of an earlier test,
    // closed, may have left the focus nowhere.
    ASSERT_TRUE(game.xdotool("windowfocus --sync " + std::to_string(game.window())));
    for (int k = 0; k < 9; ++k) {
        int x, y;
        equal6_square_at(k, &x, &y);
        game.click(x, y);
        pause_ms(400);
        ASSERT_TRUE(game.xdotool("type --delay 150 " + std::to_string(solution[k])));
        pause_ms(300);
        ASSERT_TRUE(game.xdotool("key Return"));
        pause_ms(400);
    }
    game.click(500, 335);
    pause_ms(2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
    ASSERT_TRUE(game.xdotool("type Bob"));
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
    pause_ms(500);
    ASSERT_TRUE(game.xdotool("windowfocus --sync " + std::to_string(game.window()) + " key alt+F4"));
    EXPECT_EQ(game.wait_exit(20), 0) << game.err();

    const std::string history = read_text_file(run.dir + "/QBXDAYS.TXT");
    EXPECT_TRUE(
        std::regex_match(history, std::regex("quibbex-days 1\n" + date + " equal6 \\d\\d:\\d\\d " + deal + "\n")))
        << history;
    EXPECT_FALSE(std::filesystem::exists(run.dir + "/QBX.SAV"));
}

}  // namespace
