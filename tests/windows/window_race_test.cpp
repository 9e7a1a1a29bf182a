// window_race_test.cpp: quibbex.exe --race under wine, the later puzzle of
// a recording (Slide 5 given up, then Equals 6 solved): the Equals 6 board
// on show at the hand-over, typed in through its squares in the window, and
// the answer verified by the native runner with the original's deal; and
// the farewell of a race, as the Linux window's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/slide5_game.h"
#include "recording.h"
#include "window_play.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string click(int x, int y) { return click_script(x, y, 250); }
std::string name_it(const std::string& name) { return name_entry_script(name, 4500); }

// The nine squares and the sums around them.
bool same_equal6_board(const Picture& a, const Picture& b) {
    for (int y = 20; y < 230; ++y)
        for (int x = 40; x < 450; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

TEST(WindowsRace, TheLaterPuzzleIsPlayedAndTheAnswerVerifiesWithItsDeal) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str();
    const std::string original = folder + "/original.qbx", answer = folder + "/answer.qbx";
    // Slide 5 given up (Quit, then a click), then Equals 6 dealt.
    const std::string to_equal6 = "wait 500\n" + click(160, 132) + "wait 300\n" + click(kSlide5QuitX, kSlide5QuitY) +
                                  "wait 1000\n" + click(320, 200) + "wait 1000\n" + equal6_start_script();
    const ScriptResult dealt = run_script(ScriptRun{to_equal6, kWhen});
    ASSERT_EQ(dealt.status, 0) << dealt.err;
    ASSERT_EQ(dealt.dump["Game"], 2);
    std::vector<int> solution = dealt.dump["EQUISTORE"].get<std::vector<int>>();
    ASSERT_EQ(solution.size(), 9u);

    std::string solve;
    for (int k = 0; k < 9; ++k) {
        int x, y;
        equal6_square_at(k, &x, &y);
        solve += click(x, y) + "type \"" + std::to_string(solution[k]) + "\"\nwait 200\nkey Enter\nwait 200\n";
    }
    ScriptRun played{to_equal6 + solve + click(500, 335) + name_it("Ada"), {"--record", original}};
    played.options.insert(played.options.end(), kWhen.begin(), kWhen.end());
    played.timeout_seconds = 120;
    const ScriptResult ada = run_script(played);
    ASSERT_EQ(ada.status, 0) << ada.err;
    ASSERT_EQ(ada.dump["deals"].size(), 2u) << ada.dump["deals"];
    ASSERT_EQ(ada.dump["deals"][1][0], 2);
    const std::string deal = ada.dump["deals"][1][1].get<std::string>();

    // The runner's picture of the hand-over.
    ScriptRun handed{"", {"--race", original, "--puzzle", "equal6"}};
    const ScriptResult at_start = run_script(handed);
    ASSERT_EQ(at_start.status, 0) << at_start.err;
    ASSERT_EQ(at_start.dump["Game"], 2);

    // The race plays in a folder of its own; F12's pictures come where the
    // game was started.
    GameRun run = windows_game({"--window", "1280x960", "--race", original, "--puzzle", "equal6", "--record", answer});
    run.pass_dir = false;
    const TempDir player = test_folder();
    run.dir = player.str();
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(run.dir);
    Game game(run);
    std::filesystem::current_path(here);
    ASSERT_TRUE(game.wait_ready(60)) << game.err();
    Picture first;
    ASSERT_TRUE(eventually([&] { return same_equal6_board(first = screen_of(game), at_start.shot); }, 10))
        << "the window shows the board the recording dealt";

    // A square at a time, each once the game has taken the last.
    for (int k = 0; k < 9; ++k) {
        int x, y;
        equal6_square_at(k, &x, &y);
        game.click(x, y);
        pause_ms(400);
        ASSERT_TRUE(game.xdotool("type --delay 150 " + std::to_string(solution[k])));
        pause_ms(300);
        ASSERT_TRUE(game.xdotool("key Return"));
        pause_ms(400);
    }
    game.click(500, 335);
    pause_ms(2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20))
        << "no name entry; the answer so far:\n"
        << read_text_file(answer);
    ASSERT_TRUE(game.xdotool("type Bob"));
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
    pause_ms(500);
    ASSERT_TRUE(game.xdotool("windowfocus --sync " + std::to_string(game.window()) + " key alt+F4"));
    EXPECT_EQ(game.wait_exit(20), 0) << game.err();

    ScriptRun check{read_text_file(answer)};
    check.verb = "--verify";
    check.outputs = false;
    check.timeout_seconds = 120;
    const ScriptResult v = run_script(check);
    ASSERT_EQ(v.status, 0) << v.err;
    // The racer's Equals 6, on the original's deal.
    EXPECT_NE(v.out.find("Equals 6 deal " + deal + " solved"), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("\"Bob\""), std::string::npos) << v.out;
    EXPECT_FALSE(std::filesystem::exists(run.dir + "/QBX.SAV"));
}

}  // namespace

namespace {

// A race given up (Quit on the board, a click back to the menu, then the
// menu's Quit) in the window `run` starts: its farewell as F12 writes it.
Picture farewell_of_a_race_given_up(GameRun run) {
    run.pass_dir = false;
    const TempDir temp = test_folder();
    run.dir = temp.str();  // F12's pictures come where the game was started
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(run.dir);
    Game game(run);
    std::filesystem::current_path(here);
    Picture farewell;
    EXPECT_TRUE(game.wait_ready(60)) << game.err();
    pause_ms(1000);
    game.click(kSlide5QuitX, kSlide5QuitY);
    pause_ms(1500);
    game.click(320, 200);
    pause_ms(1500);
    game.click(kMenuQuitX, kMenuQuitY);
    EXPECT_TRUE(eventually([&] { return (farewell = screen_of(game)).height == 400; }, 10));
    game.close_window();
    EXPECT_EQ(game.wait_exit(20), 0) << game.err();
    return farewell;
}

}  // namespace

// The farewell of a race on Windows says what the Linux window's says (its
// words are read on the terminal there: tests/sdl/window_race_test.cpp):
// whose deal it was, the racer's result beside the recording's player's,
// and where a race's time goes, the same pixels in both.
TEST(WindowsRace, TheFarewellSetsBothResultsAsTheLinuxWindowDoes) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str();
    const std::string original = folder + "/original.qbx";
    ScriptRun played{slide5_solved_script(kWhen) + name_it("Ada"), {"--record", original}};
    played.options.insert(played.options.end(), kWhen.begin(), kWhen.end());
    played.timeout_seconds = 120;
    const ScriptResult ada = run_script(played);
    ASSERT_EQ(ada.status, 0) << ada.err;

    // The runner reads no recording to its end: its farewell names "a
    // recording's deal" and the racer's result alone.
    ScriptRun given_up{click(kSlide5QuitX, kSlide5QuitY) + "wait 1000\n" + click(320, 200) + "wait 1000\n" +
                           click(kMenuQuitX, kMenuQuitY) + "wait 1000\n",
                       {"--race", original}};
    const ScriptResult runner = run_script(given_up);
    ASSERT_EQ(runner.status, 0) << runner.err;
    ASSERT_EQ(runner.shot.height, 400) << "the runner at the farewell";

    const std::vector<std::string> race = {"--window", "1280x960", "--race", original};
    const Picture on_linux = farewell_of_a_race_given_up(GameRun{race});
    const Picture on_windows = farewell_of_a_race_given_up(windows_game(race));
    ASSERT_EQ(on_linux.height, 400);
    ASSERT_EQ(on_windows.height, 400);
    const auto differing = [](const Picture& a, const Picture& b, int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 640; ++x) count += a.rgb(x, y) != b.rgb(x, y);
        return count;
    };
    // The text rows from 0: 6 and 7 (the race and both results), 10 to 12
    // (where its time goes).
    EXPECT_EQ(differing(on_linux, on_windows, 6 * 16, 8 * 16), 0) << "the race and both results";
    EXPECT_EQ(differing(on_linux, on_windows, 10 * 16, 13 * 16), 0) << "where a race's time goes";
    EXPECT_GT(differing(runner.shot, on_windows, 6 * 16, 7 * 16), 0) << "Ada's deal, not a recording's";
    EXPECT_GT(differing(runner.shot, on_windows, 7 * 16, 8 * 16), 0) << "Ada's time beside the racer's";
    EXPECT_EQ(differing(runner.shot, on_windows, 10 * 16, 13 * 16), 0) << "where a race's time goes";
}
