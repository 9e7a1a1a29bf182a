// window_test.cpp: the Windows game (quibbex.exe under wine) in a real
// window on a virtual X server, played with xdotool: the menu into Slide 5,
// giving up and the farewell; a best time saved twice over the same
// QBX.SAV, and Alt+F4. QBX_WINDOWS_GAME names quibbex.exe and QBX_WINE_RUN the
// launcher; the suite (scripts/suites/30-windows) sets them.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/runner.h"
#include "window_play.h"

TEST(WindowsGame, PlaysIntoSlide5GivesUpAndReachesTheFarewell) {
    Game game(windows_game({"--window", "1280x960"}));
    ASSERT_TRUE(game.wait_ready(60)) << game.err();

    const Picture menu = screen_of(game);
    ASSERT_EQ(menu.width, 640);
    ASSERT_EQ(menu.height, 350);
    EXPECT_EQ(menu.rgb(320, 300), (std::array<uint8_t, 3>{0, 0, 0xAA}));

    game.click(kMenuSlide5X, kMenuSlide5Y);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 10));
    game.click(kSlide5QuitX, kSlide5QuitY);   // gives up: the solution, then "Click to continue..."
    pause_ms(500);
    game.click(320, 20);
    pause_ms(500);
    game.click(kMenuQuitX, kMenuQuitY);

    Picture farewell;
    ASSERT_TRUE(eventually([&] { return (farewell = screen_of(game)).height == 400; }, 10));
    EXPECT_EQ(farewell.rgb(324, 16 + 8), (std::array<uint8_t, 3>{0, 0, 0xAA}));
    EXPECT_EQ(farewell.rgb(324, 17 * 16 + 8), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_TRUE(game.running()) << "the farewell stays until a key, a click or the close";

    game.close_window();
    EXPECT_EQ(game.wait_exit(20), 0);
}

TEST(WindowsGame, ABestTimeIsSavedTwiceOverTheSameFile) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    Game game(windows_game({"--window", "1280x960", "--record", recording}));
    ASSERT_TRUE(game.wait_ready(60)) << game.err();
    solve_slide5(game, recording, "Ann");
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    solve_slide5(game, recording, "Bob");
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Alt+F4 in the menu closes the game, as any window on Windows. Sent as
    // real key presses to the focused window: wine keeps Alt's state from
    // those only.
    ASSERT_TRUE(game.xdotool("windowfocus --sync " + std::to_string(game.window()) + " key alt+F4"));
    ASSERT_EQ(game.wait_exit(20), 0);

    ScriptRun next("wait 500\n");
    next.dir = game.dir();
    const ScriptResult r = run_script(next);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names = {r.dump["hi_score"][0]["names"][0], r.dump["hi_score"][1]["names"][0]};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"})) << "the second save replaced the first file";
}
