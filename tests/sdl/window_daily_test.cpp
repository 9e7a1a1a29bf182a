// window_daily_test.cpp: quibbex --daily in a real window: the runner's
// board of the date on show at its first move, pixel for pixel, solved by
// the test's clicks, its result in the history of the days beside where
// QBX.SAV would be, and no table written.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "support/runner.h"
#include "support/slide5_solver.h"
#include "recording.h"
#include "slide5_presses.h"
#include "xsession.h"

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    return path.empty() ? Picture{} : read_picture(path);
}

// The window's picture is the runner's of the date's board, pixel for
// pixel, at the hand-over or as its clock reads one or two seconds later
// (the picture is taken in real time, a moment after the window shows it).
bool same_as_at_first_seconds(const Picture& window, const std::string& date, const char* word) {
    for (const char* wait : {"", "wait 1000\n", "wait 2000\n"}) {
        const ScriptResult r = run_script(ScriptRun{wait, {"--daily", date, "--puzzle", word}});
        if (r.status == 0 && window.width == r.shot.width && window.pixels == r.shot.pixels) return true;
    }
    return false;
}

TEST(WindowDaily, TheDaysSlide5IsTheRunnersBoardAndItsSolveGoesIntoTheHistory) {
    const std::string date = "2027-01-04";
    // The runner's picture of the day's board at its first move.
    const ScriptResult at_start = run_script(ScriptRun{"", {"--daily", date, "--puzzle", "slide5"}});
    ASSERT_EQ(at_start.status, 0) << at_start.err;
    ASSERT_EQ(at_start.dump["Game"], 1);
    const std::string deal = at_start.dump["deals"][0][1].get<std::string>();

    const TempDir player_folder = test_folder();
    const std::string player = player_folder.str();
    GameRun run{{"--window", "1280x960", "--daily", "--puzzle", "slide5", "--date", date}};
    run.dir = player;
    Game game(run);
    ASSERT_TRUE(game.wait_ready()) << game.err();
    const Picture first = screen_of(game);
    EXPECT_TRUE(same_as_at_first_seconds(first, date, "slide5")) << "the window shows the runner's board of the date";

    const std::vector<int> arrows =
        slide5_solve(slide5_board_of(at_start.dump["N"]), slide5_board_of(at_start.dump["S"]));
    ASSERT_FALSE(arrows.empty());
    ASSERT_TRUE(press_slide5_arrows(game, arrows));
    game.click(500, 335);
    pause_ms(static_cast<int>(arrows.size()) * 200 + 2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
    ASSERT_TRUE(game.xdotool("type Bob"));
    pause_ms(200);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
    pause_ms(500);
    game.close_window();
    EXPECT_EQ(game.wait_exit(), 0) << game.err();

    const std::string history = read_text_file(player + "/QBXDAYS.TXT");
    std::smatch time;
    ASSERT_TRUE(std::regex_match(history, time,
                                 std::regex("quibbex-days 1\n" + date + " slide5 (\\d\\d:\\d\\d) " + deal + "\n")))
        << history;
    EXPECT_NE(game.out().find(date + " Slide 5 deal " + deal + ": " + time[1].str() + ", days played 1"),
              std::string::npos)
        << game.out();
    EXPECT_FALSE(std::filesystem::exists(player + "/QBX.SAV"));
}

}  // namespace

namespace {

// Every puzzle's board of the date, in the window as the runner deals it;
// closed on the board, the deal is in the history as played, not solved.
TEST(WindowDaily, EachPuzzlesBoardOfTheDateIsTheRunnersAndAClosedOneIsKeptAsPlayed) {
    const std::string date = "2000-01-01";
    for (const char* word : {"slide5", "equal6", "tri7"}) {
        SCOPED_TRACE(word);
        const ScriptResult at_start = run_script(ScriptRun{"", {"--daily", date, "--puzzle", word}});
        ASSERT_EQ(at_start.status, 0) << at_start.err;
        const std::string deal = at_start.dump["deals"][0][1].get<std::string>();
        const TempDir player_folder = test_folder();
    const std::string player = player_folder.str();
        GameRun run{{"--daily", "--puzzle", word, "--date", date}};
        run.dir = player;
        Game game(run);
        ASSERT_TRUE(game.wait_ready()) << game.err();
        const Picture first = screen_of(game);
        EXPECT_TRUE(same_as_at_first_seconds(first, date, word)) << "the window shows the runner's board of the date";
        game.close_window();
        EXPECT_EQ(game.wait_exit(), 0) << game.err();
        EXPECT_EQ(read_text_file(player + "/QBXDAYS.TXT"),
                  "quibbex-days 1\n" + date + " " + word + " - " + deal + "\n");
        EXPECT_FALSE(std::filesystem::exists(player + "/QBX.SAV"));
    }
}

}  // namespace
