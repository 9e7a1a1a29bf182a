// window_pause_test.cpp: in the real window, keys and a click made during the
// splash do nothing once the menu shows, and the recording of it replays to
// the same screen.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/runner.h"
#include "recording.h"
#include "xsession.h"

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    return path.empty() ? Picture{} : read_picture(path);
}

// The game time of a recording's first line that starts with `command`; -1 if none.
long first_at(const std::string& script, const std::string& command) {
    std::istringstream lines(script);
    long at = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("wait ", 0) == 0) at += std::stol(line.substr(5));
        if (line.rfind(command, 0) == 0) return at;
    }
    return -1;
}

constexpr long kSplashMs = 3000;

TEST(Window, KeysAndAClickDuringTheSplashDoNothingOnceTheMenuShows) {
    const std::string splash = read_file(QBX_SPLASH_PICTURE);
    ASSERT_FALSE(splash.empty());
    const TempDir dir_folder = test_folder();
    const std::string dir = dir_folder.str();
    std::ofstream(dir + "/VORTELAN.PCX", std::ios::binary) << splash;
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    const TempDir shot_folder = test_folder();
    const std::string shot = shot_folder.str() + "/final.png";
    GameRun run{{"--window", "1280x960", "--record", recording, "--shot", shot}};
    run.dir = dir;
    Game game(run);
    ASSERT_TRUE(eventually([&] { return game.window() != 0; }, 5)) << game.err();
    const std::string window = std::to_string(game.window());

    // Two keys and a tap over "Slide 5", all while the splash shows.
    game.move_to(160, 132);
    ASSERT_TRUE(game.xdotool("key --window " + window + " a b"));
    ASSERT_TRUE(game.xdotool("mousedown 1"));
    pause_ms(50);
    ASSERT_TRUE(game.xdotool("mouseup 1"));
    ASSERT_TRUE(game.wait_ready()) << game.err();
    pause_ms(800);
    EXPECT_FALSE(shows_slide5(screen_of(game))) << "the tap in the splash started a puzzle";

    game.click(160, 132);   // a tap in the menu does
    EXPECT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);

    const std::string script = read_text_file(recording);
    const long up_at = first_at(script, "up");
    ASSERT_GE(up_at, 0) << script;
    ASSERT_LT(up_at, kSplashMs) << "the tap came after the splash:\n" << script;
    EXPECT_LT(first_at(script, "key"), up_at) << script;

    // The recording carries the start time and the splash it began with.
    EXPECT_NE(script.find("\nsplash game\n"), std::string::npos) << script;
    const ScriptResult r = run_script(ScriptRun(script));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 1);
    const Picture live = read_picture(shot);
    ASSERT_EQ(live.width, 640);
    EXPECT_EQ(live.pixels, r.shot.pixels) << script;
}

}  // namespace
