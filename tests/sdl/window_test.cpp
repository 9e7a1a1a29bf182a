// window_test.cpp: the desktop game in a real window on a virtual X server:
// the menu into Slide 5 and out again, a tap quicker than a poll, any mouse
// button, fullscreen's letterbox, closing, and the farewell on a terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/file_bytes.h"
#include "support/runner.h"
#include "support/slide5_solver.h"
#include "recording.h"
#include "slide5_presses.h"
#include "xsession.h"

namespace {

const std::vector<std::string> kWindow = {"--window", "1280x960"};

// Documented places: the menu's buttons, and Slide 5's grid and buttons.
constexpr int kMenuSlide5X = 160, kMenuSlide5Y = 132;
constexpr int kMenuQuitX = 575, kMenuQuitY = 333;
constexpr int kSlide5QuitX = 590, kSlide5QuitY = 335;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The first cell of the Slide 5 grid: white inside its black outline at x 220.
bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    EXPECT_FALSE(path.empty()) << "PrintScreen wrote no picture";
    return path.empty() ? Picture{} : read_picture(path);
}

TEST(Window, PlaysFromTheMenuIntoSlide5AndBackToTheFarewell) {
    Game game(GameRun{kWindow});
    ASSERT_TRUE(game.wait_ready()) << game.err();

    const Picture menu = screen_of(game);
    ASSERT_EQ(menu.width, 640);
    ASSERT_EQ(menu.height, 350);
    EXPECT_EQ(menu.at(320, 300), 0);
    EXPECT_EQ(menu.rgb(320, 300), (std::array<uint8_t, 3>{0, 0, 0xAA}));   // index 0 shows blue
    EXPECT_FALSE(shows_slide5(menu));

    game.click(kMenuSlide5X, kMenuSlide5Y);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));

    game.click(kSlide5QuitX, kSlide5QuitY);   // gives up: the solution, then "Click to continue..."
    pause_ms(300);
    game.click(320, 20);
    pause_ms(300);
    game.click(kMenuQuitX, kMenuQuitY);

    // The farewell in text mode: the frame white on blue over rows 1 to 17, black below.
    Picture farewell;
    ASSERT_TRUE(eventually([&] { return (farewell = screen_of(game)).height == 400; }, 5));
    EXPECT_EQ(farewell.rgb(324, 16 + 8), (std::array<uint8_t, 3>{0, 0, 0xAA}));
    EXPECT_EQ(farewell.rgb(324, 17 * 16 + 8), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_TRUE(game.running()) << "the farewell stays until a key, a click or the close";

    game.close_window();
    EXPECT_EQ(game.wait_exit(), 0);
    EXPECT_EQ(game.out(), "") << "standard output is no terminal: nothing is printed there";
}

TEST(Window, APressAndReleaseInOneMillisecondIsSeenWithAnyButton) {
    Game game(GameRun{kWindow});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.move_to(kMenuSlide5X, kMenuSlide5Y);
    pause_ms(100);
    game.xdotool("mousedown 3 mouseup 3");   // the right button, pressed and released at once
    EXPECT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));
}

// Without a window manager fullscreen cannot be shown, so the letterbox is
// made by resizing the window: bars left and right of a 4:3 picture.
TEST(Window, AResizedWindowLetterboxesAndThePointerStaysOnItsPixel) {
    Game game(GameRun{kWindow});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.xdotool("windowsize " + std::to_string(game.window()) + " 1200 600");
    int x, y, w, h;
    ASSERT_TRUE(eventually([&] { return game.geometry(&x, &y, &w, &h) && w == 1200 && h == 600; }, 5));
    pause_ms(200);
    game.click(kMenuSlide5X, kMenuSlide5Y);
    EXPECT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));
}

// The test's X server is 1280x1024 with no panels, so all of it is usable.
TEST(Window, OpensAtTheSizeThatFitsTheScreen) {
    const struct {
        std::vector<std::string> args;
        int w, h;
    } cases[] = {
        {{}, 1152, 864},
        {{"--integer-scale"}, 640, 350},
        {{"--window", "5000x5000"}, 1152, 870},
        {{"--window", "1000x1000"}, 1000, 1000},
    };
    for (const auto& c : cases) {
        Game game{GameRun{c.args}};
        ASSERT_TRUE(game.wait_ready()) << game.err();
        int x, y, w, h;
        ASSERT_TRUE(game.geometry(&x, &y, &w, &h));
        EXPECT_EQ(w, c.w) << testing::PrintToString(c.args);
        EXPECT_EQ(h, c.h) << testing::PrintToString(c.args);
        EXPECT_GE(y, 0) << "the top of the window is on the screen";
    }
}

TEST(Window, ClosingTheWindowInAPuzzleEndsTheProgram) {
    Game game(GameRun{kWindow});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.click(kMenuSlide5X, kMenuSlide5Y);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));
    game.close_window();
    EXPECT_EQ(game.wait_exit(), 0);
}

// Closing the window while a help page, the number pad or the calculator
// waits for the player ends the program at once, as it does elsewhere.
TEST(Window, ClosingTheWindowDuringHelpPadOrCalculatorEndsTheProgram) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> clicks;   // from the menu
        bool (*shows)(const Picture&);
    } cases[] = {
        {"the general help page", {{455, 333}}, [](const Picture& p) { return p.at(120, 45) == 6 && p.at(300, 60) == 15; }},
        {"the number pad", {{320, 132}, {85, 40}}, [](const Picture& p) { return p.count(476, 27, 604, 183, 6) > 500; }},
        {"the calculator", {{320, 132}, {310, 335}}, [](const Picture& p) { return p.at(457, 77) == 6 && p.at(459, 79) == 6; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Game game(GameRun{kWindow});
        ASSERT_TRUE(game.wait_ready()) << game.err();
        for (const auto& [x, y] : c.clicks) {
            game.click(x, y);
            pause_ms(500);
        }
        ASSERT_TRUE(eventually([&] { return c.shows(screen_of(game)); }, 5));
        game.close_window();
        EXPECT_EQ(game.wait_exit(5), 0);
        EXPECT_FALSE(std::filesystem::exists(game.dir() + "/QBX.SAV")) << "nothing to save";
    }
}

TEST(Window, ARecordedSessionReplaysToTheSamePicture) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    const TempDir shot_folder = test_folder();
    const std::string shot = shot_folder.str() + "/final.png";
    Game game(GameRun{{"--window", "1280x960", "--record", recording, "--shot", shot}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.click(kMenuSlide5X, kMenuSlide5Y);
    pause_ms(400);
    for (const auto& [x, y] : {std::pair{160, 105}, std::pair{480, 165}, std::pair{280, 45}, std::pair{400, 285}}) {
        game.click(x, y);   // arrows: row 0 left, row 2 right, column 1 up, column 4 down
        pause_ms(150);
    }
    pause_ms(1200);   // the clock goes on
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);

    const std::string script = read_text_file(recording);
    ASSERT_NE(recording_start_time(script), "") << script;
    const ScriptResult r = replay_recording(recording);
    ASSERT_EQ(r.status, 0) << r.err;

    const Picture live = read_picture(shot);
    ASSERT_EQ(live.width, 640);
    EXPECT_TRUE(shows_slide5(live));
    EXPECT_EQ(live.pixels, r.shot.pixels) << script;
    EXPECT_EQ(live.palette, r.shot.palette);
}

// A recording of the runner's plays in the window at its own pace, in a
// folder of its own, to the picture on which the runner's replay ends.
TEST(Window, ARecordingReplaysInTheWindowToTheRunnersFinalPicture) {
    std::string script = "wait 500\nclick 160 132\nwait 400\n";
    for (const auto& [x, y] : {std::pair{160, 105}, std::pair{480, 165}, std::pair{280, 45}, std::pair{400, 285}})
        script += "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait 150\n";
    script += "wait 1200\nclose\n";
    const TempDir dir_folder = test_folder();
    const std::string dir = dir_folder.str();
    const ScriptResult played =
        run_script(ScriptRun(script, {"--time", "1994-03-05T10:20:30", "--record", dir + "/game.qbx"}));
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_TRUE(shows_slide5(played.shot));

    GameRun run{{"--window", "1280x960", "--replay", dir + "/game.qbx", "--shot", dir + "/final.png"}};
    run.pass_dir = false;
    Game game(run);
    ASSERT_EQ(game.wait_exit(30), 0) << game.err();
    const Picture replayed = read_picture(dir + "/final.png");
    EXPECT_EQ(replayed.pixels, played.shot.pixels);
    EXPECT_EQ(replayed.palette, played.shot.palette);
}

// How late a sleeping game may wake to the event that ends its sleep.

// Equal 6's first square: its light cyan outline at (50, 30).
bool shows_equal6(const Picture& p) { return p.at(50, 30) == 11 && p.at(120, 50) == 11 && p.at(85, 30) == 11; }

// The recording keeps every event at the game time it came: the replay ends
// at the very game time the session did, with the same state, keys and all.
TEST(Window, ARecordedSessionWithKeysReplaysToTheSameTimeAndState) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    const TempDir shot_folder = test_folder();
    const std::string shot = shot_folder.str() + "/final.png";
    Game game(GameRun{{"--window", "1280x960", "--record", recording, "--shot", shot}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.click(320, 132);   // the menu's "Equals 6"
    ASSERT_TRUE(eventually([&] { return shows_equal6(screen_of(game)); }, 5));
    const std::string window = std::to_string(game.window());
    game.click(85, 40);     // square 0 opens the pad
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("type --window " + window + " --delay 120 17"));
    ASSERT_TRUE(game.xdotool("key --window " + window + " Return"));
    pause_ms(1000);         // keys typed while the pad closes are dropped
    ASSERT_TRUE(game.xdotool("key --window " + window + " c"));   // the calculator
    pause_ms(600);
    ASSERT_TRUE(game.xdotool("type --window " + window + " --delay 500 12x3=x2="));
    pause_ms(700);          // the clock goes on
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);

    const std::string script = read_text_file(recording);
    EXPECT_NE(script.find("key '7'"), std::string::npos) << script;
    EXPECT_NE(script.find("key Enter"), std::string::npos) << script;
    const size_t end_at = script.find("# The session ended at ");
    ASSERT_NE(recording_start_time(script), "") << script;
    ASSERT_NE(end_at, std::string::npos) << script;
    const long ended_ms = std::stol(script.substr(end_at + 23));
    const ScriptResult r = replay_recording(recording);
    ASSERT_EQ(r.status, 0) << r.err;

    // Every event is handed over at the game time it arrived, in the window
    // and in the replay alike, so the replay ends when the session did. Only
    // the close may be taken by another poll of the same loop, earlier or
    // later: the window takes it at whichever poll it arrived in, the replay
    // at whichever comes at that millisecond, and the program ends at the
    // next mouse poll. The calculator's loop polls four times. A recorder
    // whose waits drift is off by one of its many waits each.
    const long replay_ms = r.dump["time_ms"].get<long>();
    EXPECT_LE(std::labs(replay_ms - ended_ms), 3) << script;
    EXPECT_EQ(r.dump["Game"], 2);
    EXPECT_EQ(r.dump["EQUIDATA"][0], 17) << "typed into the pad";
    EXPECT_EQ(r.dump["entry"], 720) << "12 x 3 = x 2 = on the calculator, 72.0";
    const Picture live = read_picture(shot);
    ASSERT_EQ(live.width, 640);
    EXPECT_TRUE(shows_equal6(live));
    EXPECT_EQ(live.pixels, r.shot.pixels) << "the live screen and the replay's";
}

TEST(Window, TheFarewellIsPrintedOnTheTerminalAndStays) {
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    GameRun run{kWindow};
    run.stdout_fd = slave;
    Game game(run);
    close(slave);
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.click(kMenuQuitX, kMenuQuitY);

    std::string printed;
    const bool complete = read_farewell_printed(master, &printed);
    EXPECT_TRUE(complete) << printed;
    EXPECT_NE(printed.find("\xE2\x95\x94\xE2\x95\x90"), std::string::npos) << "the frame's corner and line";
    EXPECT_NE(printed.find("\x1b["), std::string::npos) << "colours";
    EXPECT_NE(printed.find("Thanks for playing Quibbex II."), std::string::npos);

    // A key ends the farewell in the window; what the terminal got stays.
    ASSERT_TRUE(game.running()) << game.err();
    game.xdotool("key --window " + std::to_string(game.window()) + " space");
    EXPECT_EQ(game.wait_exit(), 0);
    close(master);
}

TEST(Desktop, WithoutADisplayTheGameSaysGraphicsProblemAndEnds) {
    GameRun run;
    run.display = false;
    Game game(run);
    EXPECT_EQ(game.wait_exit(), 0) << "no key can come, so nothing waits for one";
    EXPECT_EQ(game.out(), "Graphics problem...");
}

// The game's own words stay as they are; the host adds, on a line of its own
// on standard error, what it knows and how to play instead, and nothing of
// what the window system's libraries would say.
TEST(Desktop, WithoutADisplayTheHostSaysWhyOnALineOfItsOwn) {
    const std::string how = ": play on a desktop, or in a browser with ./run web\n";
    const struct {
        const char* what;
        std::vector<std::string> env;
        bool terminal;   // standard output a terminal
        std::string err;
    } cases[] = {
        {"no display named", {}, false, "quibbex: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)" + how},
        {"no display named, on a terminal", {}, true,
         "quibbex: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)" + how},
        {"a display that is not there", {"DISPLAY=:9999"}, false, "quibbex: the display :9999 could not be opened" + how},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int master = -1, slave = -1;
        GameRun run;
        run.display = false;
        run.env = c.env;
        if (c.terminal) {
            ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
            run.stdout_fd = slave;
        }
        Game game(run);
        if (slave >= 0) close(slave);
        EXPECT_EQ(game.wait_exit(), 0);
        EXPECT_EQ(game.err(), c.err);
        if (!c.terminal) {
            EXPECT_EQ(game.out(), "Graphics problem...");
            continue;
        }
        std::string printed;
        char buffer[256];
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(master, &ready);
        timeval none{0, 0};
        while (printed.size() < 4096 && select(master + 1, &ready, nullptr, nullptr, &none) > 0) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            printed.append(buffer, static_cast<size_t>(n));
        }
        EXPECT_EQ(printed, "Graphics problem...\r\n") << "the line ends before the host's";
        close(master);
    }
}

}  // namespace

namespace {

// The board the live game dealt, read by replaying its recording so far.
bool dealt_board(const std::string& recording, Slide5Board* n, Slide5Board* s) {
    if (recording_start_time(read_text_file(recording)).empty()) return false;
    const ScriptResult r = replay_recording(recording, "wait 300\n");
    if (r.status != 0 || r.dump["Game"] != 1) return false;
    *n = slide5_board_of(r.dump["N"]);
    *s = slide5_board_of(r.dump["S"]);
    return true;
}

}  // namespace

TEST(Window, ClosingDuringNameEntryStoresTheNameTypedSoFar) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    Game game(GameRun{{"--window", "1280x960", "--record", recording}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    game.click(kMenuSlide5X, kMenuSlide5Y);
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));

    Slide5Board n, s;
    ASSERT_TRUE(dealt_board(recording, &n, &s));
    const std::vector<int> arrows = slide5_solve(n, s);
    ASSERT_FALSE(arrows.empty());
    // All the presses at once: the window keeps them in order and the game
    // takes each when it looks, one button change after another.
    ASSERT_TRUE(press_slide5_arrows(game, arrows));
    // The window hands every press to the game at once; the game takes them
    // one after another, each with its 190 ms of animation, and Check last:
    // then "CORRECT !!", a pause and the name entry.
    ASSERT_TRUE(eventually(
        [&] { return left_releases_in(recording) >= arrows.size() + 1; },
        10))
        << "the window did not pass every press on";
    game.click(500, 335);
    // Looked at only once the presses should be through: every look is a
    // PrintScreen, two pictures the game writes, and slows it down.
    pause_ms(static_cast<int>(arrows.size()) * 200 + 2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));

    ASSERT_TRUE(game.xdotool("type Ann"));
    ASSERT_TRUE(eventually([&] { return screen_of(game).count(266, 100, 296, 110, 13) > 0; }, 5))
        << "the typed letters are drawn in light magenta";
    pause_ms(200);
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);

    // The next start reads the name from QBX.SAV.
    ScriptRun next("wait 500\n");
    next.dir = game.dir();
    const ScriptResult r = run_script(next);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["hi_score"][0]["names"][0], "Ann");
    EXPECT_LT(r.dump["hi_score"][0]["times"][0].get<int>(), 9999);
}
