// window_test.cpp: the Windows game (quibbex.exe under wine) in a real
// window on a virtual X server, played with xdotool: the menu into Slide 5,
// giving up, the farewell and Alt+F4; a best time saved twice over the same
// QBX.SAV; and the installed game starting in the player's own folder.
// QBX_WINDOWS_GAME names quibbex.exe, QBX_WINE_RUN the launcher; the suite
// (scripts/suites/30-windows) sets them, and QBX_WINDOWS_INSTALLED once the
// installer has run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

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
bool shows_name_entry(const Picture& p) {
    return p.at(257, 105) == 15 && p.at(383, 105) == 15 && p.at(320, 95) == 15 && p.at(320, 105) == 0;
}
bool shows_menu(const Picture& p) { return p.width == 640 && p.at(320, 300) == 0 && !shows_slide5(p); }

// F12, the second screenshot key (PrintScreen goes to the X server's own
// keyboard handling first under wine and arrives less surely).
Picture screen_of(const Game& game) {
    const std::string path = game.print_screen("F12");
    EXPECT_FALSE(path.empty()) << "F12 wrote no picture";
    return path.empty() ? Picture{} : read_picture(path);
}

Slide5Board board_of(const nlohmann::json& grid) {
    Slide5Board b{};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[5 * c + r] = grid.at(c).at(r).get<int>();
    return b;
}

// The board on show, learnt by replaying the recording so far natively.
bool dealt_board(const std::string& recording, Slide5Board* n, Slide5Board* s) {
    const std::string script = read_text_file(recording);
    const size_t at = script.find("# --time ");
    if (at == std::string::npos) return false;
    const ScriptResult r = run_script(ScriptRun(script + "wait 300\n", {"--time", script.substr(at + 9, 19)}));
    if (r.status != 0 || r.dump["Game"] != 1) return false;
    *n = board_of(r.dump["N"]);
    *s = board_of(r.dump["S"]);
    return true;
}

size_t releases_recorded(const std::string& recording) {
    const std::string script = read_text_file(recording);
    size_t ups = 0;
    for (size_t at = script.find("up left"); at != std::string::npos; at = script.find("up left", at + 1)) ++ups;
    return ups;
}

// From the menu: Slide 5 solved by clicks, checked, and the name entered.
void solve_slide5(Game& game, const std::string& recording, const std::string& name) {
    game.click(kMenuSlide5X, kMenuSlide5Y);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 10));
    Slide5Board n, s;
    ASSERT_TRUE(dealt_board(recording, &n, &s));
    const std::vector<int> arrows = slide5_solve(n, s);
    ASSERT_FALSE(arrows.empty());
    const size_t before = releases_recorded(recording);
    std::string presses;
    for (const int arrow : arrows) {
        int x, y, rx, ry;
        slide5_arrow_at(arrow, &x, &y);
        ASSERT_TRUE(game.root_point(x, y, &rx, &ry));
        presses += " mousemove " + std::to_string(rx) + " " + std::to_string(ry) + " mousedown 1 mouseup 1";
    }
    ASSERT_TRUE(game.xdotool(presses.substr(1)));
    ASSERT_TRUE(eventually([&] { return releases_recorded(recording) >= before + arrows.size(); }, 20))
        << "the window did not pass every press on";
    pause_ms(static_cast<int>(arrows.size()) * 200 + 500);
    game.click(kSlide5CheckX, kSlide5CheckY);
    pause_ms(2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
    ASSERT_TRUE(game.xdotool("type " + name));
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return shows_menu(screen_of(game)); }, 10));
}

}  // namespace

TEST(WindowsGame, PlaysIntoSlide5GivesUpReachesTheFarewellAndAltF4Closes) {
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

    game.xdotool("key --window " + std::to_string(game.window()) + " alt+F4");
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
    game.close_window();
    ASSERT_EQ(game.wait_exit(20), 0);

    ScriptRun next("wait 500\n");
    next.dir = game.dir();
    const ScriptResult r = run_script(next);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names = {r.dump["hi_score"][0]["names"][0], r.dump["hi_score"][1]["names"][0]};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob"})) << "the second save replaced the first file";
}

// The installer's shortcut starts the game in the player's own folder, where
// the splash picture was put and the best times are written.
TEST(WindowsGame, TheInstalledGameStartsInThePlayersFolder) {
    const std::string installed = from_env("QBX_WINDOWS_INSTALLED");
    if (installed.empty()) GTEST_SKIP() << "the installer has not run";
    GameRun run = windows_game(installed + "/quibbex.exe", {});
    run.dir = from_env("QBX_WINDOWS_PLAYER_DIR");
    Game game(run);
    ASSERT_TRUE(game.wait_ready(60)) << game.err();
    EXPECT_EQ(screen_of(game).rgb(320, 300), (std::array<uint8_t, 3>{0, 0, 0xAA}));
    game.close_window();
    EXPECT_EQ(game.wait_exit(20), 0);
}
