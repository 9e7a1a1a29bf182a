// two_copies_test.cpp: copies of the game started in one folder (a second
// double-click opens a second window), each solving and saving. Each save
// ranks its time into the table as it is on disk then, so no copy's time is
// lost to another's, however the saves fall; a solve is ranked against the
// table on disk as it ends, so the place its name entry shows is the place
// kept, and a time pushed out by better ones saved meanwhile is said to be.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/slide5_game.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

TEST(RunnerCopies, CopiesSavingIntoOneFolderAtOnceKeepEveryTime) {
    const std::string solved = slide5_solved_script(kWhen);
    ASSERT_FALSE(solved.empty());
    const ScriptResult folder = run_script(ScriptRun{"", kWhen});
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Di"};
    std::vector<std::future<ScriptResult>> copies;
    for (const std::string& name : names) {
        ScriptRun run{solved + "wait 2500\ntype \"" + name + "\"\nkey Enter\nwait 500\n", kWhen};
        run.dir = folder.dir;
        copies.push_back(std::async(std::launch::async, [run] { return run_script(run); }));
    }
    // The table each game shows after its save is the one it saved: the last
    // to save shows every name.
    int shows_all = 0;
    for (auto& copy : copies) {
        const ScriptResult r = copy.get();
        EXPECT_EQ(r.status, 0) << r.err;
        std::set<std::string> shown;
        for (int place = 0; place < 8; ++place) shown.insert(r.dump["hi_score"][place]["names"][0]);
        shows_all += std::all_of(names.begin(), names.end(), [&](const std::string& n) { return shown.count(n); });
    }
    EXPECT_GE(shows_all, 1);
    // Every copy's name, whichever saved last; the same solve times, in the
    // order the saves came.
    const ScriptResult after = run_script([&] {
        ScriptRun run{"wait 100\n", kWhen};
        run.dir = folder.dir;
        return run;
    }());
    std::set<std::string> kept;
    for (int place = 0; place < 8; ++place) kept.insert(after.dump["hi_score"][place]["names"][0]);
    for (const std::string& name : names) EXPECT_EQ(kept.count(name), 1u) << name << " in " << after.dump["hi_score"].dump();
}

// The copy under test starts with this table: every column empty but the
// Tri 7 and Equal 6 times of others, which no solve here moves, and a spare
// place the game only carries.
std::string starting_table(int solved_column) {
    std::string file = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) {
            const bool filled = column != solved_column && place <= 3;
            sav_put_time(file, place, column, filled ? static_cast<int16_t>(3000 + 100 * place + column) : 9999);
            if (filled) sav_put_name(file, place, column, "Old" + std::to_string(place));
        }
    sav_put_name(file, 9, 1, "spare");
    sav_seal(file);
    return file;
}

// `table` with the times `times` (best first) in places 1.. of `column`, as
// another copy of the game saved them.
std::string with_times(std::string table, int column, const std::vector<int>& times) {
    for (size_t i = 0; i < times.size(); ++i) {
        sav_put_time(table, static_cast<int>(i) + 1, column, static_cast<int16_t>(times[i]));
        sav_put_name(table, static_cast<int>(i) + 1, column, std::string("Other") + std::to_string(i + 1) + '\0');
    }
    sav_seal(table);
    return table;
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A run of `script` in a folder that holds `table` as QBX.SAV, beside
// another copy that saves the tables of `saves` when the run makes a file
// of that name (support/other_copy.cpp): "save-1.txt" while the puzzle's
// success message shows, "save-2.txt" while the name is typed.
struct TwoCopies {
    fs::path root = make_temp_dir("qbx-two-copies");
    ~TwoCopies() {
        std::error_code ignored;
        if (!std::getenv("QBX_KEEP_RUNS")) fs::remove_all(root, ignored);
    }
    // `prepare` may add marks of its own to the tables' folder, change the
    // game's folder, and name the file the other copy saves (by default
    // the game folder's QBX.SAV).
    ScriptResult run(
        const std::string& script, const std::string& table, const std::map<std::string, std::string>& saves,
        const std::function<void(const fs::path& tables, const fs::path& game, fs::path* into)>& prepare = {}) {
        const fs::path game = root / ("game" + std::to_string(++runs)),
                       tables = root / ("tables" + std::to_string(runs));
        fs::create_directories(game);
        fs::create_directories(tables);
        write_bytes(game / "QBX.SAV", table);
        for (const auto& [mark, bytes] : saves) write_bytes(tables / mark, bytes);
        fs::path into = game / "QBX.SAV";
        if (prepare) prepare(tables, game, &into);
        ScriptRun run{script, kWhen};
        run.dir = game.string();
        run.timeout_seconds = 120;
        if (!saves.empty() || prepare)
            run.environment = {{"LD_PRELOAD", QBX_OTHER_COPY},
                               {"QBX_OTHER_COPY_INTO", into.string()},
                               {"QBX_OTHER_COPY_TABLES", tables.string()}};
        return run_script(run);
    }
    int runs = 0;
};

// The runner under test is another system's (the Windows build under wine):
// nothing can be preloaded into it.
bool other_runner() {
    const char* other = std::getenv("QBX_SCRIPT");
    return other && *other;
}

const char kPushedOut[] = "Pushed out by another game's better times: 1";

// Each puzzle, its column of the best times, and a script that solves the
// board it deals at kWhen.
struct Puzzle {
    const char* name;
    int column;
    std::string solved;
};
std::vector<Puzzle> solved_puzzles() {
    return {{"Slide 5", 1, slide5_solved_script(kWhen)},
            {"Equals 6", 2, equal6_solved_script(kWhen)},
            {"Tri 7", 3, tri7_solved_script(kWhen)}};
}

TEST(RunnerCopies, ASolveIsRankedAgainstTheTableAnotherCopySavedAndThePlaceShownIsThePlaceKept) {
    if (other_runner()) GTEST_SKIP() << "the other copy is preloaded into a Linux runner";
    const std::vector<Puzzle> puzzles = solved_puzzles();
    // From the solve: the other copy's first save while "Correct" shows,
    // its second while the name is typed, then the name, the menu, Quit.
    const std::string after_solve =
        "wait 100\ntext save-1.txt\nwait 4400\nshot entry.png\ntext save-2.txt\n"
        "type \"Bob\"\nkey Enter\nwait 1000\nwait 500\nclick 575 333\nwait 500\n";
    for (const Puzzle& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.name);
        ASSERT_FALSE(puzzle.solved.empty());
        const std::string script = puzzle.solved + after_solve;
        const std::string start = starting_table(puzzle.column);
        TwoCopies copies;
        // One copy alone: the solve's time and the "1st Place" entry.
        const ScriptResult alone = copies.run(script, start, {});
        ASSERT_EQ(alone.status, 0) << alone.err;
        ASSERT_EQ(alone.dump["solved"].size(), 1u);
        const int reading = alone.dump["solved"][0][1];
        const std::string deal = alone.dump["solved"][0][4];
        ASSERT_GT(reading, 8) << "room for eight better times";
        ASSERT_EQ(alone.dump["solved"][0], nlohmann::json({puzzle.column, reading, 1, "Bob", deal, 1}));

        const std::string eight_better = with_times(
            start, puzzle.column,
            {reading - 8, reading - 7, reading - 6, reading - 5, reading - 4, reading - 3, reading - 2, reading - 1});
        const std::string one_better = with_times(start, puzzle.column, {reading - 1});
        struct Case {
            const char* what;
            const char* mark;   // when the other copy saves
            std::string saved;  // what it saves
            int place, shown;   // the solve's place kept and place shown
            const char* name;
            const char* row13;  // the farewell's
        };
        const Case cases[] = {
            {"eight better times saved before the solve: no place, no entry", "save-1.txt", eight_better, 0, 0, "", ""},
            {"one better time saved before the solve: shown 2nd, kept 2nd", "save-1.txt", one_better, 2, 2, "Bob", ""},
            {"eight better times saved during the entry: pushed out", "save-2.txt", eight_better, 0, 1, "Bob",
             kPushedOut},
            {"one better time saved during the entry: kept 2nd", "save-2.txt", one_better, 2, 1, "Bob", ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const ScriptResult r = copies.run(script, start, {{c.mark, c.saved}});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.dump["solved"][0], nlohmann::json({puzzle.column, reading, c.place, c.name, deal, c.shown}));
            // The table kept and shown is the one a single copy that had
            // found the other copy's table at its start keeps and shows.
            const ScriptResult single = copies.run(script, c.saved, {});
            ASSERT_EQ(single.status, 0) << single.err;
            EXPECT_EQ(r.game_file("QBX.SAV"), single.game_file("QBX.SAV"));
            EXPECT_EQ(r.dump["hi_score"], single.dump["hi_score"]);
            // The screen as the name is typed: that single copy's when the
            // other saved first, else the entry of the copy alone.
            const ScriptResult& entry = std::string(c.mark) == "save-1.txt" ? single : alone;
            EXPECT_EQ(r.picture("entry.png").pixels, entry.picture("entry.png").pixels);
            EXPECT_EQ(r.text_at(5, 7, 56), "Your best times wait for you, right where you left them:");
            EXPECT_EQ(r.text_at(34, 13, 46), c.row13 + std::string(46 - std::string(c.row13).size(), ' '));
        }
    }
}

// A replay verified in a folder where another copy saves better times as
// the replay makes its first QBX.SAV: the line says the time was pushed out
// and claims no place for it.
TEST(RunnerCopies, VerifyNeverClaimsAPlaceThatTimesSavedMeanwhileTook) {
    if (other_runner()) GTEST_SKIP() << "the other copy is preloaded into a Linux runner";
    const std::string solved = slide5_solved_script(kWhen);
    ASSERT_FALSE(solved.empty());
    std::vector<std::string> options = kWhen;
    options.insert(options.end(), {"--record", "rec.qbx"});
    const ScriptResult played = run_script(ScriptRun{solved + name_entry_script("Bob", 4500), options});
    ASSERT_EQ(played.status, 0) << played.err;
    const int reading = played.dump["solved"][0][1];
    const std::string deal = played.dump["solved"][0][4];
    ASSERT_GT(reading, 8);
    char clock[32];
    std::snprintf(clock, sizeof clock, "%02d:%02d", reading / 100, reading % 100);

    TwoCopies copies;
    const fs::path game = copies.root / "game", tables = copies.root / "tables";
    fs::create_directories(game);
    fs::create_directories(tables);
    std::string better = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column)
            sav_put_time(better, place, column, static_cast<int16_t>(column == 1 ? reading - 9 + place : 9999));
    sav_seal(better);
    write_bytes(tables / "QBX.SAV.new-", better);
    ScriptRun verify{read_file(played.root + "/rec.qbx")};
    verify.verb = "--verify";
    verify.dir = game.string();
    verify.timeout_seconds = 120;
    verify.environment = {{"LD_PRELOAD", QBX_OTHER_COPY},
                          {"QBX_OTHER_COPY_INTO", (game / "QBX.SAV").string()},
                          {"QBX_OTHER_COPY_TABLES", tables.string()}};
    const ScriptResult v = run_script(verify);
    ASSERT_EQ(v.status, 0) << v.err;
    EXPECT_EQ(v.out, "script.qbx: Slide 5 deal " + deal + " solved in " + clock +
                         ", pushed out of place 1 by better times saved meanwhile, name \"Bob\"\n");
    EXPECT_EQ(v.dump["solved"][0], nlohmann::json({1, reading, 0, "Bob", deal, 1}));
    EXPECT_EQ(v.game_file("QBX.SAV"), better) << "the other copy's table, whole";
}

// What took QBX.SAV's place since the load and is no table a save would
// write (a link put there, a stranger's file, a file made behind a link
// that named nothing at the load) is no table to rank against
// either: the time is ranked against the game's own, the save leaves that
// file alone, and the farewell says the time was not kept.
TEST(RunnerCopies, WhatTheSaveWouldNotTakeIsNoTableToRankAgainst) {
    if (other_runner()) GTEST_SKIP() << "the other copy is preloaded into a Linux runner";
    const std::vector<Puzzle> puzzles = solved_puzzles();
    const std::string after_solve =
        "wait 100\ntext save-1.txt\nwait 4400\n"
        "type \"Bob\"\nkey Enter\nwait 1000\nwait 500\nclick 575 333\nwait 500\n";
    enum class Put { link, strangers_file, file_behind_a_link_to_nothing };
    struct Case {
        const char* what;
        Put put;
        const char* row13;
    };
    const Case cases[] = {
        {"a link to a table of better times", Put::link, "QBX.SAV may not be written there."},
        {"a stranger's table of better times", Put::strangers_file, "QBX.SAV may not be written there."},
        {"a table of better times where the loaded link named nothing", Put::file_behind_a_link_to_nothing,
         "QBX.SAV there is a link to nothing."},
    };
    for (const Puzzle& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.name);
        ASSERT_FALSE(puzzle.solved.empty());
        const std::string start = starting_table(puzzle.column);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            TwoCopies copies;
            const std::string better = with_times(start, puzzle.column, {1, 2, 3, 4, 5, 6, 7, 8});
            const fs::path decoy = copies.root / "decoy.sav";
            write_bytes(decoy, better);
            auto prepare = [&](const fs::path& tables, const fs::path& game, fs::path* into) {
                if (c.put == Put::link) {
                    fs::create_symlink(decoy, tables / "save-1.txt");
                } else if (c.put == Put::strangers_file) {
                    write_bytes(tables / "save-1.txt", better);
                    ASSERT_EQ(chown((tables / "save-1.txt").c_str(), 65534, 65534), 0);
                } else {
                    fs::create_directory(copies.root / "synced");
                    fs::remove(game / "QBX.SAV");
                    fs::create_symlink(copies.root / "synced" / "table.sav", game / "QBX.SAV");
                    *into = copies.root / "synced" / "table.sav";
                    write_bytes(tables / "save-1.txt", better);
                }
            };
            const ScriptResult r = copies.run(puzzle.solved + after_solve, start, {}, prepare);
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            ASSERT_EQ(r.dump["solved"].size(), 1u);
            EXPECT_EQ(r.dump["solved"][0][2], 1) << "ranked against the game's own table";
            EXPECT_EQ(r.dump["solved"][0][5], 1);
            EXPECT_EQ(r.dump["hi_score"][0]["names"][puzzle.column - 1], "Bob");
            EXPECT_EQ(r.game_file("QBX.SAV"), better) << "what is there now, left alone";
            EXPECT_EQ(read_file(decoy.string()), better);
            EXPECT_EQ(fs::is_symlink(fs::path(r.dir) / "QBX.SAV"), c.put != Put::strangers_file);
            EXPECT_EQ(r.text_at(5, 7, 62), "Your new best times could not be kept, and end with this game:");
            EXPECT_EQ(r.text_at(34, 13, 46), c.row13 + std::string(46 - std::string(c.row13).size(), ' '));
        }
    }
}

}  // namespace
