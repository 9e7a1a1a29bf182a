// idle_window_test.cpp: the window game asleep while nobody plays, and awake
// at once for the player; a click during the splash acts on nothing.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/runner.h"
#include "xsession.h"

namespace {

const std::vector<std::string> kWindow = {"--window", "1280x960"};

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Context switches of all the process's threads: each is a wake-up.
long wake_ups(pid_t pid) {
    long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.find("ctxt_switches:") != std::string::npos) total += std::stol(line.substr(line.find(':') + 1));
    }
    closedir(dir);
    return total;
}

bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    return path.empty() ? Picture{} : read_picture(path);
}

TEST(IdleWindow, TheMenuLeftAloneSleepsAndAClickStillStartsSlide5AtOnce) {
    Game game(GameRun{kWindow});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    pause_ms(300);   // the window manager's and the first frame's traffic is over
    const long before = wake_ups(game.pid());
    pause_ms(3000);
    const long woken = wake_ups(game.pid()) - before;
    // A wide bound: a host waking on a timer makes hundreds.
    EXPECT_LE(woken, 12) << "wake-ups in 3 s of an idle menu";

    game.click(160, 132);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));
}

TEST(IdleWindow, AClickDuringTheSplashActsOnNothingWhenTheMenuShows) {
    const TempDir dir = test_folder();
    std::ofstream(dir.str() + "/VORTELAN.PCX", std::ios::binary) << read_file(QBX_SPLASH_PICTURE);
    GameRun run{kWindow};
    run.dir = dir.str();
    Game game(run);
    ASSERT_TRUE(eventually([&] { return game.window() != 0; }, 10));
    pause_ms(800);
    game.click(160, 132);   // where "Slide 5" will be once the splash has gone
    ASSERT_TRUE(game.wait_ready()) << game.err();
    pause_ms(500);
    const Picture after = screen_of(game);
    ASSERT_EQ(after.width, 640);
    EXPECT_FALSE(shows_slide5(after)) << "the click during the splash started Slide 5";
    EXPECT_EQ(after.at(320, 300), 0) << "the menu";
    game.close_window();
    EXPECT_EQ(game.wait_exit(), 0);
}

}  // namespace
