// window_race_test.cpp: quibbex --race in a real window: the recording's
// Slide 5 board on show from its first move, solved by the test's clicks,
// and the --record answer verifying with the original's deal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "support/runner.h"
#include "support/slide5_game.h"
#include "support/slide5_solver.h"
#include "recording.h"
#include "slide5_presses.h"
#include "xsession.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::vector<std::string> with_time(std::vector<std::string> options) {
    options.insert(options.begin(), kWhen.begin(), kWhen.end());
    return options;
}

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    return path.empty() ? Picture{} : read_picture(path);
}

// The grid with its numbers and the sums around it.
bool same_board(const Picture& a, const Picture& b) {
    for (int y = 60; y < 270; ++y)
        for (int x = 180; x < 460; ++x)
            if (a.at(x, y) != b.at(x, y)) return false;
    return true;
}

TEST(WindowRace, TheRecordingsDealIsPlayedAndTheAnswerVerifiesWithIt) {
    const std::string folder = make_temp_dir();
    const std::string original = folder + "/original.qbx", answer = folder + "/answer.qbx";
    ScriptRun played{slide5_solved_script(kWhen) + "wait 4500\ntype \"Ada\"\nkey Enter\nwait 1000\n",
                     with_time({"--record", original})};
    played.timeout_seconds = 120;
    const ScriptResult ada = run_script(played);
    ASSERT_EQ(ada.status, 0) << ada.err;
    const std::string deal = ada.dump["deals"][0][1].get<std::string>();

    // The runner's picture of the hand-over, and the board it deals.
    ScriptRun handed{"", {"--race", original}};
    const ScriptResult at_start = run_script(handed);
    ASSERT_EQ(at_start.status, 0) << at_start.err;
    ASSERT_EQ(at_start.dump["Game"], 1);

    // Started in the player's own folder, which the race leaves alone; the
    // screenshots come there.
    const std::string player = make_temp_dir();
    GameRun run{{"--window", "1280x960", "--race", original, "--record", answer}};
    run.pass_dir = false;
    run.dir = player;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(player);
    Game game(run);
    std::filesystem::current_path(here);
    ASSERT_TRUE(game.wait_ready()) << game.err();
    const Picture first = screen_of(game);
    EXPECT_TRUE(same_board(first, at_start.shot)) << "the window shows the board the recording dealt";

    const std::vector<int> arrows =
        slide5_solve(slide5_board_of(at_start.dump["N"]), slide5_board_of(at_start.dump["S"]));
    ASSERT_FALSE(arrows.empty());
    ASSERT_TRUE(press_slide5_arrows(game, arrows));
    ASSERT_TRUE(eventually(
        // The menu's click, then each arrow.
        [&] { return left_releases_in(answer) >= arrows.size() + 1; }, 10));
    game.click(500, 335);
    // Each arrow's press takes the game a moment to show.
    pause_ms(static_cast<int>(arrows.size()) * 200 + 2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
    ASSERT_TRUE(game.xdotool("type Bob"));
    pause_ms(200);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
    pause_ms(500);
    game.close_window();
    EXPECT_EQ(game.wait_exit(), 0) << game.err();

    ScriptRun both{read_text_file(answer), {"--verify", original}};
    both.timeout_seconds = 120;
    const ScriptResult v = run_script(both);
    ASSERT_EQ(v.status, 0) << v.err;
    // On the recording's starting table, not below Ada's time.
    const std::string line = "Slide 5 deal " + deal + " solved in \\d\\d:\\d\\d, place 1, name ";
    EXPECT_TRUE(std::regex_match(v.out, std::regex(".*original\\.qbx: " + line + "\"Ada\"\nscript\\.qbx: " + line +
                                                   "\"Bob\"\n")))
        << v.out;
    EXPECT_FALSE(std::filesystem::exists(player + "/QBX.SAV"));
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(player);
}

// A recording that dealt no board of the puzzle asked for offers no race,
// also one that ends while a puzzle is played, its clock reading the time.
TEST(WindowRace, ARecordingWithoutThePuzzleOffersNoRace) {
    struct Case {
        const char* played;
        std::string script;
        const char* puzzle;
        const char* missing;
    };
    const std::string at_slide5 = slide5_start_script() + "wait 2000\n";
    const Case cases[] = {{"menu", "wait 2000\n", "", "puzzle"},
                          {"menu", "wait 2000\n", "tri7", "Tri 7"},
                          {"slide5", at_slide5, "tri7", "Tri 7"},
                          {"slide5", at_slide5, "equal6", "Equals 6"}};
    const std::string folder = make_temp_dir();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.played) + " " + c.puzzle);
        const std::string recording = folder + "/" + c.played + ".qbx";
        const ScriptResult played = run_script(ScriptRun{c.script, with_time({"--record", recording})});
        ASSERT_EQ(played.status, 0) << played.err;
        GameRun run{{"--race", recording}};
        if (*c.puzzle) run.args.insert(run.args.end(), {"--puzzle", c.puzzle});
        run.pass_dir = false;
        Game game(run);
        EXPECT_EQ(game.wait_exit(20), 2);
        EXPECT_NE(game.err().find("quibbex: " + recording + " offers no race: it played no " + c.missing),
                  std::string::npos)
            << game.err();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
