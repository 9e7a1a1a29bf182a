// scores_test.cpp: the best times as the whole program reads them at start-up,
// through the runner's state dump, and the file left alone until a new entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/slide5_game.h"
#include "support/slide5_solver.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char kQuit[] = "wait 500\nclick 575 333\nwait 500\n";

// Names "N11".."N83" and times 101..803 in places 1 to 8, "spare" in place 9.
std::string save_file() {
    std::string file = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) {
            sav_put_time(file, place, column, static_cast<int16_t>(100 * place + column));
            sav_put_name(file, place, column, "N" + std::to_string(place) + std::to_string(column));
        }
    sav_put_name(file, 9, 1, "spare");
    sav_put_time(file, 9, 2, 1234);  // spare places are outside the checksum
    sav_seal(file);
    return file;
}

TEST(RunnerScores, StartUpReadsTheTableAndQuittingLeavesTheFileAlone) {
    ScriptRun run{kQuit};
    run.files["QBX.SAV"] = save_file();
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json& table = r.dump["hi_score"];
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0]["names"], nlohmann::json({"N11", "N12", "N13"}));
    EXPECT_EQ(table[7]["times"], nlohmann::json({801, 802, 803}));
    EXPECT_EQ(table[8]["names"][0], "spare");
    EXPECT_EQ(r.game_file("QBX.SAV"), save_file()) << "there is no save at exit";
}

// A rejected file empties places 1 to 8; places 9 and 10 keep what was read.
TEST(RunnerScores, ARejectedFileStartsAnEmptyTable) {
    std::string file = save_file();
    sav_put_time(file, 3, 3, 304);  // one time changed, the checksum not
    ScriptRun run{kQuit};
    run.files["QBX.SAV"] = file;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << "no message";

    const nlohmann::json& table = r.dump["hi_score"];
    for (int place = 0; place < 8; ++place) {
        EXPECT_EQ(table[place]["names"], nlohmann::json({"", "", ""})) << place + 1;
        EXPECT_EQ(table[place]["times"], nlohmann::json({9999, 9999, 9999})) << place + 1;
    }
    EXPECT_EQ(table[8]["names"][0], "spare");
    EXPECT_EQ(table[8]["times"][1], 1234);
    EXPECT_EQ(r.game_file("QBX.SAV"), file);
}

// A hand-made file whose name fields hold bytes after their terminators,
// up to the thirteenth: a new time moves the names below it down and takes
// its place as the game always wrote them, each name copied up to its
// terminator over what the field held, and every field it does not reach
// keeps every byte it had.
TEST(RunnerScores, ANewTimeKeepsTheBytesAfterTheNamesOfAHandMadeFile) {
    const std::vector<std::string> when = {"--time", "1994-03-05T10:20:30"};
    struct Puzzle {
        const char* name;
        int column;
        std::string solved;
    };
    const Puzzle puzzles[] = {
        {"Slide 5", 1, slide5_solved_script(when)},
        {"Equals 6", 2, equal6_solved_script(when)},
        {"Tri 7", 3, tri7_solved_script(when)},
    };
    // "N" and the place, its terminator, then letters to the last byte.
    std::string file = sav_blank();
    for (int place = 1; place <= 10; ++place)
        for (int column = 1; column <= 3; ++column) {
            std::string field = "N" + std::to_string(place % 10) + '\0';
            while (field.size() < 13) field += static_cast<char>('a' + field.size() + place + column);
            sav_put_name(file, place, column, field);
            if (place <= 8) sav_put_time(file, place, column, static_cast<int16_t>(5000 + place));
        }
    sav_seal(file);
    for (const Puzzle& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.name);
        ASSERT_FALSE(puzzle.solved.empty());
        ScriptRun run{puzzle.solved + name_entry_script("Bob", 4500), when};
        run.files["QBX.SAV"] = file;
        run.timeout_seconds = 120;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        const int reading = r.dump["solved"][0][1];
        ASSERT_LT(reading, 5000);

        std::string expected = file;
        const int c = puzzle.column;
        for (int place = 8; place >= 2; --place) {
            sav_put_name(expected, place, c, "N" + std::to_string(place - 1) + '\0');
            sav_put_time(expected, place, c, static_cast<int16_t>(5000 + place - 1));
        }
        sav_put_name(expected, 1, c, std::string("Bob") + '\0');
        sav_put_time(expected, 1, c, static_cast<int16_t>(reading));
        sav_seal(expected);
        const std::string sav = r.game_file("QBX.SAV");
        ASSERT_EQ(sav.size(), expected.size());
        for (size_t at = 0; at < sav.size(); ++at)
            EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(sav[at])),
                      static_cast<int>(static_cast<unsigned char>(expected[at])))
                << "byte " << at;
    }
}

// The Slide 5 game the script before it deals, solved after `wait_ms`, and
// `name` entered for its time.
std::string slide5_again(const std::string& before, int wait_ms, const std::string& name,
                         const std::vector<std::string>& when) {
    const std::string start = "wait 500\n" + press_script(160, 132, 200) + "wait 300\n";
    const ScriptResult r = run_script(ScriptRun{before + start, when});
    EXPECT_EQ(r.dump["Game"], 1) << r.err;
    std::string script = start + "wait " + std::to_string(wait_ms) + "\n";
    for (const int arrow : slide5_solve(slide5_board_of(r.dump["N"]), slide5_board_of(r.dump["S"]))) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += press_script(x, y, 200);
    }
    return script + press_script(500, 335, 200) + name_entry_script(name, 2500);
}

// Saves that fail (QBX.SAV is a folder) keep the times in the table shown:
// a later, better time moves an earlier one down, and the state says where
// each of them stands now beside the place its entry showed.
TEST(RunnerScores, AnUnsavedTimeALaterOneMovesDownIsGivenItsNewPlace) {
    const std::vector<std::string> when = {"--time", "1994-03-05T10:20:30"};
    const std::string first = slide5_again("", 60000, "Ann", when);
    const std::string script = first + slide5_again(first, 0, "Bob", when);
    const TempDir dir_folder("qbx-unsaved");
    const fs::path& dir = dir_folder.path();
    fs::create_directory(dir / "QBX.SAV");
    ScriptRun run{script, when};
    run.dir = dir.string();
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json& solved = r.dump["solved"];
    ASSERT_EQ(solved.size(), 2u);
    ASSERT_GT(solved[0][1].get<int>(), solved[1][1].get<int>()) << "the second is the faster";
    EXPECT_EQ(solved[0][2], 2) << "Ann's time, moved down by Bob's";
    EXPECT_EQ(solved[0][5], 1);
    EXPECT_EQ(solved[1][2], 1);
    EXPECT_EQ(solved[1][5], 1);
    EXPECT_EQ(r.dump["hi_score"][0]["names"][0], "Bob");
    EXPECT_EQ(r.dump["hi_score"][1]["names"][0], "Ann");
    EXPECT_TRUE(fs::is_directory(dir / "QBX.SAV"));
}

}  // namespace
