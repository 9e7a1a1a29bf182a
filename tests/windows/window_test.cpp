// window_test.cpp: the Windows game (quibbex.exe under wine) in a real
// window on a virtual X server, played with xdotool: the menu into Slide 5,
// giving up and the farewell; a best time saved twice over the same
// QBX.SAV, and Alt+F4. QBX_WINDOWS_GAME names quibbex.exe and QBX_WINE_RUN the
// launcher; the suite (scripts/suites/30-windows) sets them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "recording.h"
#include "support/pixels.h"
#include "support/runner.h"
#include "support/slide5_solver.h"
#include "xsession.h"

namespace {

constexpr int kMenuSlide5X = 160, kMenuSlide5Y = 132;
constexpr int kMenuQuitX = 575, kMenuQuitY = 333;
constexpr int kSlide5QuitX = 590, kSlide5QuitY = 335;
constexpr int kSlide5CheckX = 500, kSlide5CheckY = 335;

std::string from_env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The game through the launcher: {launcher, quibbex.exe, args...}.
GameRun windows_game(const std::string& exe, std::vector<std::string> args) {
    GameRun run;
    run.program = from_env("QBX_WINE_RUN");
    run.args = {exe};
    run.args.insert(run.args.end(), args.begin(), args.end());
    return run;
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }
bool shows_menu(const Picture& p) { return p.width == 640 && p.at(320, 300) == 0 && !shows_slide5(p); }

// F12, the second screenshot key (PrintScreen goes to the X server's own
// keyboard handling first under wine and arrives less surely).
Picture screen_of(const Game& game) {
    const std::string path = game.print_screen("F12");
    EXPECT_FALSE(path.empty()) << "F12 wrote no picture";
    return path.empty() ? Picture{} : read_picture(path);
}

// The board on show, learnt by replaying the recording so far natively,
// and the replay's picture of it.
bool dealt_board(const std::string& recording, Slide5Board* n, Slide5Board* s, Picture* shown) {
    const ScriptResult r = replay_recording(recording, "wait 300\n");
    if (r.status != 0 || r.dump["Game"] != 1) return false;
    *n = slide5_board_of(r.dump["N"]);
    *s = slide5_board_of(r.dump["S"]);
    *shown = r.shot;
    return true;
}

// What the game did, for a failure's message: its recording replayed.
std::string describe(const std::string& recording) {
    const ScriptResult r = replay_recording(recording, "wait 300\n");
    return "the recording replayed: Game " + r.dump["Game"].dump() + ", N " + r.dump["N"].dump() + ", S " +
           r.dump["S"].dump();
}

// From the menu: Slide 5 solved by clicks, checked, and the name entered.
void solve_slide5(Game& game, const std::string& recording, const std::string& name) {
    game.click(kMenuSlide5X, kMenuSlide5Y);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 10));
    Slide5Board n, s;
    Picture replayed;
    ASSERT_TRUE(dealt_board(recording, &n, &s, &replayed));
    // All but the clock panel, whose time runs on.
    ASSERT_EQ(differing_pixels(screen_of(game), replayed, {{50, 295, 185, 349}}), 0)
        << "the recording replays to the board on show";
    const std::vector<int> arrows = slide5_solve(n, s);
    ASSERT_FALSE(arrows.empty());
    // One press after another, each once the last one's shift is shown, as
    // a quick player's: wine passes a burst of presses from the X server on
    // less surely than a window system of its own would.
    for (const int arrow : arrows) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        game.click(x, y);
        pause_ms(250);
    }
    pause_ms(500);
    game.click(kSlide5CheckX, kSlide5CheckY);
    pause_ms(2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20)) << describe(recording);
    ASSERT_TRUE(game.xdotool("type " + name));
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return shows_menu(screen_of(game)); }, 10));
}

}  // namespace

TEST(WindowsGame, PlaysIntoSlide5GivesUpAndReachesTheFarewell) {
    Game game(windows_game(from_env("QBX_WINDOWS_GAME"), {"--window", "1280x960"}));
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
    const std::string recording = make_temp_dir() + "/session.qbx";
    Game game(windows_game(from_env("QBX_WINDOWS_GAME"), {"--window", "1280x960", "--record", recording}));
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
