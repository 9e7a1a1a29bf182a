// window_race_test.cpp: quibbex --race in a real window: the recording's
// Slide 5 board on show from its first move, solved by the test's clicks,
// and the --record answer verifying with the original's deal.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "support/file_bytes.h"
#include "support/puzzle_games.h"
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

// Slide 5 raced as the original's first game, and after an Equals 6 solve:
// the answer's line names only Bob's solve, never Ada's earlier one.
TEST(WindowRace, TheRecordingsDealIsPlayedAndTheAnswerVerifiesWithIt) {
    const std::string named = name_entry_script("Ada", 4500);
    const struct {
        const char* what;
        std::string before;  // Ada's games before Slide 5
    } cases[] = {
        {"Slide 5 first", ""},
        {"Slide 5 after Equals 6", equal6_solved_script(kWhen) + named},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir temp = test_folder();
        const std::string folder = temp.str();
        const std::string original = folder + "/original.qbx", answer = folder + "/answer.qbx";
        ScriptRun played{slide5_solved_script(kWhen, c.before) + named, with_time({"--record", original})};
        played.timeout_seconds = 120;
        const ScriptResult ada = run_script(played);
        ASSERT_EQ(ada.status, 0) << ada.err;
        const std::string deal = ada.dump["deals"].back()[1].get<std::string>();

        // The runner's picture of the hand-over, the board it deals, and the
        // releases of the original's kept up to there.
        ScriptRun handed{"", {"--race", original, "--puzzle", "slide5", "--record", folder + "/handed.qbx"}};
        const ScriptResult at_start = run_script(handed);
        ASSERT_EQ(at_start.status, 0) << at_start.err;
        ASSERT_EQ(at_start.dump["Game"], 1);
        const size_t releases_before = left_releases_in(folder + "/handed.qbx");

        // Started in the player's own folder, which the race leaves alone; the
        // screenshots come there.
        const TempDir player_folder = test_folder();
        const std::string player = player_folder.str();
        GameRun run{{"--window", "1280x960", "--race", original, "--puzzle", "slide5", "--record", answer}};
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
        ASSERT_TRUE(eventually([&] { return left_releases_in(answer) >= releases_before + arrows.size(); }, 10));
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
        both.outputs = false;
        both.timeout_seconds = 120;
        const ScriptResult v = run_script(both);
        ASSERT_EQ(v.status, 0) << v.err;
        // On the recording's starting table, not below Ada's time.
        const std::string line = "Slide 5 deal " + deal + " solved in \\d\\d:\\d\\d, place 1, name ";
        EXPECT_TRUE(std::regex_match(v.out, std::regex(".*original\\.qbx: .*" + line + "\"Ada\"\nscript\\.qbx: " +
                                                       line + "\"Bob\" \\(answers Slide 5 deal " + deal +
                                                       " of the game started 1994-03-05T10:20:30\\)\n")))
            << v.out;
        EXPECT_FALSE(std::filesystem::exists(player + "/QBX.SAV"));

        // The answer raced in turn, without --puzzle: the deal it answers.
        // (A folder of its own, for its screenshots.)
        const TempDir next_folder = test_folder();
        const std::string next = next_folder.str();
        GameRun in_turn{{"--window", "1280x960", "--race", answer}};
        in_turn.pass_dir = false;
        in_turn.dir = next;
        std::filesystem::current_path(next);
        Game again(in_turn);
        std::filesystem::current_path(here);
        ASSERT_TRUE(again.wait_ready()) << again.err();
        EXPECT_TRUE(same_board(screen_of(again), at_start.shot)) << "the deal answered";
        again.close_window();
        EXPECT_EQ(again.wait_exit(), 0) << again.err();
    }
}

// Keys typed just after the menu's click, more than the game takes before
// its board is ready: what is still queued at the hand-over never reaches
// the racer's game, nor the answer.
TEST(WindowRace, InputStillQueuedAtTheHandOverIsLeftOut) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str();
    const std::string original = folder + "/original.qbx", answer = folder + "/answer.qbx";
    const std::string burst = "type \"" + std::string(4096, 'x') + "\"\n";
    const ScriptResult typed =
        run_script(ScriptRun{"wait 500\nmove 320 132\nwait 20\ndown\nwait 50\nup\nwait 130\n" + burst + "wait 300\n",
                             with_time({"--record", original})});
    ASSERT_EQ(typed.status, 0) << typed.err;
    auto keys = [](const std::string& text) {
        const std::regex key("(^|\n)key ");
        return std::distance(std::sregex_iterator(text.begin(), text.end(), key), std::sregex_iterator());
    };
    ASSERT_EQ(keys(read_text_file(original)), 4096);
    GameRun run{{"--race", original, "--record", answer}};
    run.pass_dir = false;
    Game game(run);
    ASSERT_TRUE(game.wait_ready()) << game.err();
    pause_ms(500);
    game.close_window();
    EXPECT_EQ(game.wait_exit(), 0) << game.err();
    EXPECT_LT(keys(read_text_file(answer)), 4096);
}

// A recording that dealt no board of the puzzle asked for offers no race:
// whether it ends waiting at the menu, while a puzzle is played (its clock
// reading the time), or ends the game itself.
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
                          {"slide5", at_slide5, "equal6", "Equals 6"},
                          // A Slide 5 board, then the game quit from the menu.
                          {"quit",
                           slide5_start_script() + click_script(590, 335, 250) + "wait 1000\n" +
                               click_script(320, 200, 250) + "wait 1000\n" + press_script(575, 333, 200) +
                               "wait 1000\n",
                           "tri7", "Tri 7"}};
    const TempDir temp = test_folder();
    const std::string folder = temp.str();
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
}

// An answer (or a replay's recording) that cannot be written ends the race
// before it starts, its name shown as every message shows names: a
// terminal's escape as \x1B. The folder it was to play in goes with it.
TEST(WindowRace, AnAnswerThatCannotBeWrittenIsNamedWithoutItsEscapes) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str(), tmp = folder + "/tmp";
    std::filesystem::create_directory(tmp);
    const std::string menu = folder + "/menu.qbx";
    const ScriptResult played = run_script(ScriptRun{"wait 2000\n", with_time({"--record", menu})});
    ASSERT_EQ(played.status, 0) << played.err;
    for (const char* verb : {"--race", "--replay"}) {
        SCOPED_TRACE(verb);
        GameRun run{{verb, menu, "--record", folder + "/c\x1b[2J/answer.qbx"}};
        run.pass_dir = false;
        run.display = false;
        run.env = {"TMPDIR=" + tmp};
        Game game(run);
        EXPECT_EQ(game.wait_exit(20), 2);
        EXPECT_NE(game.err().find("quibbex: cannot write " + folder + "/c\\x1B[2J/answer.qbx: "), std::string::npos)
            << game.err();
        EXPECT_EQ(game.err().find('\x1b'), std::string::npos) << game.err();
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << std::filesystem::directory_iterator(tmp)->path();
        for (const auto& left : std::filesystem::directory_iterator(tmp)) std::filesystem::remove_all(left.path());
    }
}

}  // namespace

// The farewell of a race, on the terminal too, says whose deal it was and
// sets the racer's result beside the original's on that deal, read from the
// recording to its end before the race: raced solved on a later puzzle
// (never the original's earlier solve), given up, and on a deal the
// original's player gave up too. Never a replay's line.
TEST(WindowRace, TheFarewellSetsBothResultsSideBySideOnTheTerminal) {
    const std::string named = name_entry_script("Ada", 4500);
    const std::string give_up =
        "move 590 335\nwait 20\ndown\nwait 50\nup\nwait 1000\n"
        "move 320 200\nwait 20\ndown\nwait 50\nup\nwait 1000\n";
    const struct {
        const char* what;
        std::string original;  // the runner's script of Ada's game
        bool solve;            // the racer solves the deal, else gives it up
        std::string whose, theirs;
    } cases[] = {
        {"solved, Slide 5 after Equals 6", slide5_solved_script(kWhen, equal6_solved_script(kWhen) + named) + named,
         true, "Ada's", "Ada: "},
        {"given up, Slide 5 first", slide5_solved_script(kWhen) + named, false, "Ada's", "Ada: "},
        {"given up by both", slide5_start_script() + give_up, false, "a recording's", "They: not solved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TempDir temp = test_folder();
        const std::string folder = temp.str();
        const std::string original = folder + "/original.qbx";
        ScriptRun played{c.original, with_time({"--record", original})};
        played.timeout_seconds = 120;
        const ScriptResult ada = run_script(played);
        ASSERT_EQ(ada.status, 0) << ada.err;
        const std::string deal = ada.dump["deals"].back()[1].get<std::string>();
        std::string theirs = c.theirs;
        int reading = -1, earlier = -1;
        for (const auto& solve : ada.dump["solved"]) (solve[4] == deal ? reading : earlier) = solve[1].get<int>();
        if (c.theirs == "Ada: ") {
            ASSERT_GE(reading, 0) << "Ada's solve of the deal raced";
            ASSERT_NE(reading, earlier) << "her earlier solve told apart";
            char clock[16];
            std::snprintf(clock, sizeof clock, "%02d:%02d", reading / 100, reading % 100);
            theirs += clock;
        }
        ScriptRun handed{"", {"--race", original, "--puzzle", "slide5", "--record", folder + "/handed.qbx"}};
        const ScriptResult at_start = run_script(handed);
        ASSERT_EQ(at_start.status, 0) << at_start.err;
        const size_t releases_before = left_releases_in(folder + "/handed.qbx");
        const std::string answer = folder + "/answer.qbx";

        int master, slave;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
        GameRun run{{"--window", "1280x960", "--race", original, "--puzzle", "slide5", "--record", answer}};
        run.pass_dir = false;
        run.stdout_fd = slave;
        // Started where its screenshots are to come.
        run.dir = folder;
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        Game game(run);
        std::filesystem::current_path(here);
        close(slave);
        ASSERT_TRUE(game.wait_ready()) << game.err();
        std::string mine = "You: not solved";
        if (c.solve) {
            const std::vector<int> arrows =
                slide5_solve(slide5_board_of(at_start.dump["N"]), slide5_board_of(at_start.dump["S"]));
            ASSERT_FALSE(arrows.empty());
            ASSERT_TRUE(press_slide5_arrows(game, arrows));
            ASSERT_TRUE(eventually([&] { return left_releases_in(answer) >= releases_before + arrows.size(); }, 10));
            game.click(500, 335);  // Check
            pause_ms(static_cast<int>(arrows.size()) * 200 + 2500);
            ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
            ASSERT_TRUE(game.xdotool("type Kim"));
            pause_ms(200);
            ASSERT_TRUE(game.xdotool("key Return"));
            ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
            pause_ms(5000);  // the best times on show, then the menu
            mine = "You: ";
        } else {
            game.click(590, 335);  // Quit: the solution, then a click back to the menu
            pause_ms(1500);
            game.click(320, 200);
            pause_ms(1500);
        }
        game.click(575, 333);  // the menu's Quit

        std::string printed;
        const bool complete = read_farewell_printed(master, &printed);
        EXPECT_TRUE(complete) << printed;
        // The middle dot as the terminal shows it, in UTF-8; the row goes on in spaces.
        const std::regex results(mine + (c.solve ? "\\d\\d:\\d\\d" : "") + " \xC2\xB7 " + theirs + " ");
        EXPECT_TRUE(std::regex_search(printed, results)) << printed;
        for (const std::string& words : {"This game was a race on " + c.whose + " deal: Slide 5 deal " + deal + ".",
                                         std::string("a race's time goes into its answer,"),
                                         std::string("the same command races this deal again")})
            EXPECT_NE(printed.find(words), std::string::npos) << words << "\n" << printed;
        EXPECT_EQ(printed.find("a replay of a recording"), std::string::npos);
        // A key taken before the farewell waits for one is let go: pressed again.
        int status = -1;
        for (int tries = 0; tries < 5 && status == -1; ++tries) {
            game.xdotool("key --window " + std::to_string(game.window()) + " space");
            status = game.wait_exit(3);
        }
        EXPECT_EQ(status, 0) << game.err();
        EXPECT_EQ(std::regex_replace(game.err(), std::regex("quibbex: screenshot: .*\n"), ""), "");
        close(master);
    }
}
