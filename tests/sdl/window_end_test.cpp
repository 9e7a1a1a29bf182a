// window_end_test.cpp: how the window game ends when the window goes away
// in the middle of something: a close during Equal 6's "Correct !!" blink
// (with keys typed during it), the X server lost while a name is typed, and
// the window closed, destroyed or cut off at each step of the farewell, and
// on each screen with --shot.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/runner.h"
#include "recording.h"
#include "xsession.h"

namespace {

using Clock = std::chrono::steady_clock;

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int ms_since(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// The recording so far, replayed, and a little more time for the game to
// take the last of it.
ScriptResult replay(const std::string& recording, const std::string& more = "wait 300\n") {
    return replay_recording(recording, more);
}

// From the menu into Equal 6, every square given its value by a click and
// typed digits; Esc on a right grid then counts as solved. Each step waits
// for the pad's press animations, or the next click would go by unseen.
void fill_equal6(const Game& game, const std::string& recording) {
    game.click(320, 132);   // the menu's "Equals 6"
    nlohmann::json state;
    ASSERT_TRUE(eventually([&] { return (state = replay(recording).dump)["Game"] == 2; }, 10));
    const std::vector<int> solution = state["EQUISTORE"].get<std::vector<int>>();
    for (int k = 0; k < 9; ++k) {
        game.click(85 + 110 * (k / 3), 40 + 60 * (k % 3));   // square k opens the pad
        pause_ms(300);
        ASSERT_TRUE(game.xdotool("type " + std::to_string(solution[k])));
        pause_ms(300);
        ASSERT_TRUE(game.xdotool("key Return"));
        pause_ms(400);
    }
    ASSERT_TRUE(eventually([&] { return replay(recording).dump["EQUIDATA"] == solution; }, 5))
        << replay(recording).dump["EQUIDATA"] << " want " << nlohmann::json(solution);
}

// The QBX.SAV a game left in its folder, "" for none.
std::string sav_of(const Game& game) { return read_text_file(game.dir() + "/QBX.SAV"); }

TEST(WindowEnd, ACloseDuringTheCorrectBlinkEndsAtOnceAndSavesAsTheReplayDoes) {
    // Keys typed during the blink wait for the name entry, which discards
    // them; the close then gives Enter, so no name is kept either way.
    for (const std::string typed : {"", "Closer"}) {
        SCOPED_TRACE("typed during the blink: '" + typed + "'");
        const TempDir recording_folder = test_folder();
        const std::string recording = recording_folder.str() + "/session.qbx";
        Game game(GameRun{{"--window", "1280x960", "--record", recording}});
        ASSERT_TRUE(game.wait_ready()) << game.err();
        fill_equal6(game, recording);
        ASSERT_TRUE(game.xdotool("key Escape"));   // "Correct !!" and four seconds of blinking
        pause_ms(200);
        if (!typed.empty()) {
            ASSERT_TRUE(game.xdotool("type " + typed));
        }
        pause_ms(100);

        const Clock::time_point closed = Clock::now();
        game.close_window();
        ASSERT_TRUE(eventually([&] { return !game.running(); }, 10));
        EXPECT_LT(ms_since(closed), 1000) << "the blink goes on after the close";
        EXPECT_EQ(game.wait_exit(), 0);

        const std::string sav = sav_of(game);
        ASSERT_EQ(sav.size(), 458u);
        EXPECT_EQ(sav_name(sav, 1, 2), "");
        EXPECT_LT(sav_time(sav, 1, 2), 9999) << "the time is kept";
        const ScriptResult again = replay(recording, "");
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.game_file("QBX.SAV"), sav) << read_text_file(recording);
    }
}

TEST(WindowEnd, LosingTheXServerDuringNameEntryKeepsTheNameTypedSoFar) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    Game game(GameRun{{"--window", "1280x960", "--record", recording}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    fill_equal6(game, recording);
    ASSERT_TRUE(game.xdotool("key Escape"));
    pause_ms(4200);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(read_picture(game.print_screen())); }, 5));
    ASSERT_TRUE(game.xdotool("type Ann"));
    // The third letter drawn, in light magenta.
    ASSERT_TRUE(eventually([&] { return read_picture(game.print_screen()).count(290, 100, 296, 110, 13) > 0; }, 5));

    const Clock::time_point lost = Clock::now();
    kill_test_display();
    EXPECT_EQ(game.wait_exit(), 0) << game.err();
    EXPECT_LT(ms_since(lost), 2000);
    EXPECT_EQ(game.err().find("broken"), std::string::npos) << game.err();
    const std::string sav = sav_of(game);
    ASSERT_EQ(sav.size(), 458u);
    EXPECT_EQ(sav_name(sav, 1, 2), "Ann");
    EXPECT_LT(sav_time(sav, 1, 2), 9999);
}

// The farewell: the text screen drawn, its half-second pause, then the wait
// for a key or a click, which shows a frame at each blink of "THANKS!".
// Whenever the window goes, in whatever way, the game ends as from a close.
TEST(WindowEnd, TheFarewellEndsCleanlyWhenTheWindowGoesAtAnyStep) {
    const struct {
        const char* how;
        void (Game::*end)() const;
    } ways[] = {{"closed", &Game::close_window}, {"destroyed", &Game::destroy_window},
                {"cut off", &Game::kill_client}};
    for (const auto& way : ways)
        for (const int after_ms : {0, 10, 30, 250, 700, 1300}) {
            SCOPED_TRACE(std::string(way.how) + " " + std::to_string(after_ms) + " ms after Quit");
            Game game(GameRun{{"--window", "1280x960"}});
            ASSERT_TRUE(game.wait_ready()) << game.err();
            game.click(575, 333);   // the menu's Quit
            pause_ms(after_ms);
            (game.*way.end)();
            EXPECT_EQ(game.wait_exit(5), 0) << game.err();
            EXPECT_EQ(game.err().find("X Error of failed request"), std::string::npos) << game.err();
            EXPECT_EQ(game.err().find("broken"), std::string::npos) << game.err();
        }
}

// However the window goes, on the menu or in any puzzle, the game ends as a
// Quit does: status 0, the --shot picture written, and nothing on standard
// error about the window system (the X server's complaints about a window
// already gone are no news to the player).
TEST(WindowEnd, AWindowGoneInAnyWayOnAnyScreenEndsWithItsShotAndNoXError) {
    const struct {
        const char* how;
        void (Game::*end)() const;
    } ways[] = {{"closed", &Game::close_window}, {"destroyed", &Game::destroy_window},
                {"cut off", &Game::kill_client}};
    const struct {
        const char* name;
        int x, y;   // the menu's button, or none
    } screens[] = {{"the menu", 0, 0}, {"Slide 5", 160, 132}, {"Equals 6", 320, 132}, {"Tri 7", 480, 132}};
    Picture menu;
    for (const auto& screen : screens)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(screen.name) + ", the window " + way.how);
            const TempDir shot_folder = test_folder();
            const std::string shot = shot_folder.str() + "/final.png";
            Game game(GameRun{{"--window", "1280x960", "--shot", shot}});
            ASSERT_TRUE(game.wait_ready()) << game.err();
            if (screen.x > 0) game.click(screen.x, screen.y);
            pause_ms(700);
            const Picture shown = read_picture(game.print_screen());
            if (screen.x == 0) menu = shown;
            (game.*way.end)();
            EXPECT_EQ(game.wait_exit(5), 0) << game.err();
            EXPECT_EQ(game.err().find("X error"), std::string::npos) << game.err();
            EXPECT_EQ(game.err().find("X Error"), std::string::npos) << game.err();
            const Picture final_picture = read_picture(shot);
            ASSERT_EQ(final_picture.width, 640) << "no --shot picture";
            if (screen.x == 0)
                EXPECT_EQ(final_picture.pixels, shown.pixels);
            else
                EXPECT_NE(final_picture.pixels, menu.pixels) << "the puzzle's picture";
        }
}

}  // namespace
