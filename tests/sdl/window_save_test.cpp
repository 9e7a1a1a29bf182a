// window_save_test.cpp: the desktop game in a real window, where the best
// time of a solved Slide 5 cannot be kept: the farewell, in the window and on
// the terminal, says so and why instead of saying the times wait there; and
// where the table there could not be read: the farewell names its copy.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/file_bytes.h"
#include "support/runner.h"
#include "support/slide5_solver.h"
#include "recording.h"
#include "slide5_presses.h"
#include "xsession.h"

namespace {

// Places in the game's own picture, 640 pixels wide, not in the 1280x960 window.
constexpr int kMenuSlide5X = 160, kMenuSlide5Y = 132;
constexpr int kMenuQuitX = 575, kMenuQuitY = 333;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    // A missing picture records no failure here, so a polling caller can look again.
    return path.empty() ? Picture{} : read_picture(path);
}

// What the terminal has got so far, added to `printed`.
void read_terminal(int master, std::string* printed) {
    char buffer[4096];
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(master, &ready);
    timeval none{0, 0};
    // The zero timeout makes select a mere look, so the loop ends as soon as nothing is waiting.
    // The cap is tested before each read, so the text can pass it by less than one buffer.
    while (printed->size() < kTestFileLimit && select(master + 1, &ready, nullptr, nullptr, &none) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        // End of file or an error, which Linux gives on the master once the last slave is closed.
        if (n <= 0) break;
        printed->append(buffer, static_cast<size_t>(n));
    }
}

// Plays in `dir` in a window: Slide 5 solved, "Ann" typed for its time, Quit,
// then a key ends the farewell. Returns what the terminal got.
std::string play_to_farewell(const std::string& dir) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/played.qbx";
    int master, slave;
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    GameRun run{{"--window", "1280x960", "--record", recording}};
    run.dir = dir;
    run.stdout_fd = slave;
    Game game(run);
    close(slave);
    std::string printed;
    [&] {
        ASSERT_TRUE(game.wait_ready()) << game.err();
        game.click(kMenuSlide5X, kMenuSlide5Y);
        ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));

        // The board dealt, from the recording so far replayed by the runner.
        ASSERT_TRUE(eventually([&] { return !recording_start_time(read_text_file(recording)).empty(); }, 5));
        const ScriptResult dealt = replay_recording(recording, "wait 300\n");
        ASSERT_EQ(dealt.dump["Game"], 1) << dealt.err;
        const std::vector<int> arrows =
            slide5_solve(slide5_board_of(dealt.dump["N"]), slide5_board_of(dealt.dump["S"]));
        ASSERT_FALSE(arrows.empty());
        ASSERT_TRUE(press_slide5_arrows(game, arrows));
        ASSERT_TRUE(eventually([&] { return left_releases_in(recording) >= arrows.size() + 1; }, 10));
        game.click(500, 335);
        pause_ms(static_cast<int>(arrows.size()) * 200 + 2500);
        ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
        ASSERT_TRUE(game.xdotool("type Ann"));
        pause_ms(200);
        ASSERT_TRUE(game.xdotool("key Return"));
        // Back in the menu: the time lives on there for this run.
        ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
        pause_ms(500);
        game.click(kMenuQuitX, kMenuQuitY);

        ASSERT_TRUE(eventually([&] {
            read_terminal(master, &printed);
            return printed.find("THANKS!") != std::string::npos && printed.find("\xE2\x95\x9D") != std::string::npos;
        }));
        ASSERT_TRUE(game.running()) << "the farewell stays in the window";
        game.xdotool("key --window " + std::to_string(game.window()) + " space");
        EXPECT_EQ(game.wait_exit(), 0);
    }();
    close(master);
    return printed;
}

TEST(WindowSave, TheFarewellSaysTheBestTimeCouldNotBeKept) {
    const TempDir dir_folder = test_folder();
    const std::string dir = dir_folder.str();
    std::filesystem::create_directory(dir + "/QBX.SAV");  // no table can be written here
    const std::string printed = play_to_farewell(dir);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_NE(printed.find("Your new best times could not be kept, and end with this game:"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("QBX.SAV there is a folder."), std::string::npos);
    EXPECT_EQ(printed.find("right where you left them"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/QBX.SAV"));
}

// A table the game could not read: the save kept it aside first, and the
// farewell, in the window and on the terminal, names the copy.
TEST(WindowSave, TheFarewellNamesTheCopyOfATableThatCouldNotBeRead) {
    const TempDir dir_folder = test_folder();
    const std::string dir = dir_folder.str();
    const std::string damaged = "Q&X\x02 cut short";
    { std::ofstream(dir + "/QBX.SAV", std::ios::binary) << damaged; }
    const std::string printed = play_to_farewell(dir);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_NE(printed.find("QBX.SAV could not be read; its old bytes are kept as QBXBAD01.SAV."), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("right where you left them"), std::string::npos);
    EXPECT_EQ(read_text_file(dir + "/QBXBAD01.SAV"), damaged);
    EXPECT_EQ(read_text_file(dir + "/QBX.SAV").size(), kSavBytes);
}

}  // namespace
