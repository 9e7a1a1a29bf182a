// held_table_test.cpp: the Windows game (quibbex.exe under wine) saving a
// best time while another program holds QBX.SAV (tests/windows/hold_file.exe,
// QBX_HOLD_FILE): the save that found the table held is tried again, so a
// hold that is over by the time the game ends (however it ends) loses nothing; a hold that
// outlasts the game is named in the farewell as another program's. The
// suite (scripts/suites/30-windows) sets QBX_WINDOWS_GAME, QBX_WINE_RUN and
// QBX_HOLD_FILE.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/runner.h"
#include "support/slide5_game.h"
#include "window_play.h"

namespace {

namespace fs = std::filesystem;

// A path of the game's folder as Windows names it under wine.
std::string windows_path(const std::string& unix_path) {
    std::string path = "Z:" + unix_path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// hold_file HOW on FILE until MARK is removed, once it holds the file.
bool hold(const std::string& file, const std::string& how, const std::string& mark) {
    std::ofstream(mark).put('\n');
    const std::string line = "'" + windows_env("QBX_WINE_RUN") + "' '" + windows_env("QBX_HOLD_FILE") + "' '" +
                             windows_path(file) + "' " + how + " 'gone:" + windows_path(mark) + "' &";
    if (std::system(line.c_str()) != 0) return false;
    // wine starts a program slowly on a busy machine
    return eventually([&] { return fs::exists(file + ".held"); }, 60);
}

void let_go(const std::string& file, const std::string& mark) {
    fs::remove(mark);
    ASSERT_TRUE(eventually([&] { return !fs::exists(file + ".held"); }, 20)) << "hold_file let go";
}

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

// A folder whose table holds Ann's Slide 5 time, saved by the native runner.
ScriptResult table_with_ann() {
    const std::string entered = name_entry_script("Ann", 2500);
    return run_script(ScriptRun(slide5_solved_script(kWhen) + entered, kWhen));
}

// The names of the first two Slide 5 places, in order of name.
std::vector<std::string> first_names(const std::string& dir) {
    ScriptRun next("wait 500\n");
    next.dir = dir;
    const ScriptResult r = run_script(next);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> names = {r.dump["hi_score"][0]["names"][0], r.dump["hi_score"][1]["names"][0]};
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Held without sharing while the time is saved, let go before the player
// closes the window from the menu (the close box: WM_CLOSE, no farewell):
// the close tries the save once more, as the farewell after the menu's Quit
// would (the same try, which the runner's test of a lasting hold ends with),
// and the time is in the file once the game has ended.
TEST(WindowsHeldTable, ASaveHeldByAnotherProgramIsTriedAgainAsTheWindowCloses) {
    const ScriptResult saved = table_with_ann();
    ASSERT_EQ(saved.status, 0) << saved.err;
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    GameRun run = windows_game({"--window", "1280x960", "--record", recording});
    run.dir = saved.dir;
    Game game(run);
    ASSERT_TRUE(game.wait_ready(60)) << game.err();
    const std::string sav = game.dir() + "/QBX.SAV", mark = game.dir() + "/keep";
    const std::string before = read_file(sav);
    ASSERT_TRUE(hold(sav, "none", mark));
    solve_slide5(game, recording, "Bob");
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    let_go(sav, mark);
    EXPECT_EQ(read_file(sav), before) << "the save while the table was held";
    game.close_window();
    ASSERT_EQ(game.wait_exit(20), 0);
    EXPECT_EQ(first_names(game.dir()), (std::vector<std::string>{"Ann", "Bob"}))
        << "the time saved while the table was held";
}

// Held throughout by a program that lets others read the table (so the game
// loads it) but not write it, through the Windows runner: the farewell says
// another program held the table, and the file is as it was.
TEST(WindowsHeldTable, AHoldThatOutlastsTheGameIsNamedInTheFarewell) {
    const ScriptResult saved = table_with_ann();
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string sav = saved.dir + "/QBX.SAV", mark = saved.dir + "/keep";
    const std::string before = saved.game_file("QBX.SAV");
    ASSERT_EQ(before.size(), 458u);

    std::ofstream(saved.dir + "/script.qbx")
        << slide5_solved_script(kWhen) << name_entry_script("Bob", 2500) << press_script(kMenuQuitX, kMenuQuitY, 1000);
    ASSERT_TRUE(hold(sav, "read", mark));
    const std::string line = "cd '" + saved.dir + "' && '" + windows_env("QBX_WINE_RUN") + "' '" +
                             windows_env("QBX_WINDOWS_RUNNER") + "' --dir . --time 1994-03-05T10:20:30 --text text.txt" +
                             " script.qbx > out.txt 2>&1";
    const int status = std::system(line.c_str());
    let_go(sav, mark);
    ASSERT_EQ(status, 0) << read_file(saved.dir + "/out.txt");
    EXPECT_EQ(read_file(sav), before) << "the held file as it was";
    std::ifstream text(saved.dir + "/text.txt");
    std::string row, said;
    for (int n = 1; std::getline(text, row); ++n)
        if (n >= 7 && n <= 13) said += row + "\n";
    EXPECT_NE(said.find("nother program held QBX.SAV"), std::string::npos) << said;
}
