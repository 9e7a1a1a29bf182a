// window_play.cpp: the Windows game played in its window (window_play.h).
#include "window_play.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "support/runner.h"
#include "support/slide5_solver.h"
#include "recording.h"

std::string windows_env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

GameRun windows_game(std::vector<std::string> args) {
    GameRun run;
    run.program = windows_env("QBX_WINE_RUN");
    run.args = {windows_env("QBX_WINDOWS_GAME")};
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

namespace {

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

}  // namespace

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


