// damaged_table_test.cpp: a QBX.SAV the game cannot read starts an empty
// table, as it always did, but the first save never writes over it: its
// bytes are renamed aside to QBXBAD01.SAV (or the first of QBXBAD02.SAV to
// QBXBAD99.SAV no entry has, in any case), and the farewell says so and
// names the copy. Where no copy can be made, nothing is written over it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/save_checks.h"
#include "support/slide5_game.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};
const std::string kEnterAnn = name_entry_script("Ann", 4500);
const std::string kQuit = "wait 500\nmove 575 333\nwait 20\ndown\nwait 50\nup\nwait 1000\n";

const std::string kKept = "Your best times wait for you, right where you left them:";
const std::string kNotKept = "Your new best times could not be kept, and end with this game:";

std::string copy_line(const std::string& name) {
    return "QBX.SAV could not be read; its old bytes are kept as " + name + ".";
}

// The runner under test is another system's (the Windows build under wine).
bool other_runner() {
    const char* other = std::getenv("QBX_SCRIPT");
    return other && *other;
}

// A valid table with Old's 1234 first in Slide 5.
std::string old_table() {
    std::string file = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) sav_put_time(file, place, column, 9999);
    sav_put_time(file, 1, 1, 1234);
    sav_put_name(file, 1, 1, "Old");
    sav_seal(file);
    return file;
}

void write_bytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// Plays `script` in `dir` (an earlier result's folder), which holds what the
// case planted.
ScriptResult play_in(const std::string& dir, const std::string& script) {
    ScriptRun run{script, kWhen};
    run.dir = dir;
    run.timeout_seconds = 120;
    return run_script(run);
}

// An empty folder of a run's own, to plant files in before the game starts.
ScriptResult empty_folder() { return run_script(ScriptRun{"", kWhen}); }

TEST(RunnerDamagedTable, EachKindOfDamageIsKeptAsideWholeBeforeTheSave) {
    std::string flipped = old_table();
    flipped[4 + 39] = static_cast<char>(flipped[4 + 39] ^ 0x01);  // a time's low byte: the checksum no longer adds up
    std::string version = old_table();
    version[3] = 1;
    std::string long_damaged = flipped + std::string(3000, 'x');  // more than the load reads
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a flipped byte", flipped},
        {"a short file", old_table().substr(0, 300)},
        {"the magic and the version only", old_table().substr(0, 4)},
        {"a table of another version", version},
        {"no table at all", "my notes\n"},
        {"a damaged table longer than a table", long_damaged},
    };
    const std::string script = slide5_solved_script(kWhen) + kEnterAnn + kQuit;
    ASSERT_FALSE(script.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult empty = empty_folder();
        write_bytes(fs::path(empty.dir) / "QBX.SAV", c.bytes);
        const ScriptResult r = play_in(empty.dir, script);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["hi_score"][1]["names"][0], "") << "the table started empty";
        EXPECT_EQ(r.game_file("QBXBAD01.SAV"), c.bytes) << "every byte, kept";
        expect_only_entry(r.game_file("QBX.SAV"), 1, "Ann",
                          static_cast<int16_t>(sav_time(r.game_file("QBX.SAV"), 1, 1)));
        EXPECT_EQ(r.text_at(5, 7, 75), padded(kKept, 75));
        EXPECT_EQ(r.text_at(5, 8, 75), padded(copy_line("QBXBAD01.SAV"), 75));
        EXPECT_EQ(r.text_at(34, 13, 46), padded("", 46));
        EXPECT_FALSE(r.game_file_exists("QBXBAD02.SAV"));
    }
}

// The save of every puzzle keeps it aside alike.
TEST(RunnerDamagedTable, EveryPuzzlesSaveKeepsItAside) {
    std::string flipped = old_table();
    flipped[kSavChecksumAt] = static_cast<char>(flipped[kSavChecksumAt] ^ 0x80);
    const struct {
        const char* puzzle;
        int column;
        std::string script;
    } cases[] = {
        {"Slide 5", 1, slide5_solved_script(kWhen)},
        {"Equals 6", 2, equal6_solved_script(kWhen)},
        {"Tri 7", 3, tri7_solved_script(kWhen)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.puzzle);
        ASSERT_FALSE(c.script.empty());
        const ScriptResult empty = empty_folder();
        write_bytes(fs::path(empty.dir) / "QBX.SAV", flipped);
        const ScriptResult r = play_in(empty.dir, c.script + kEnterAnn + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.game_file("QBXBAD01.SAV"), flipped);
        expect_first_place(r.game_file("QBX.SAV"), c.column, "Ann");
        EXPECT_EQ(r.text_at(5, 8, 66), copy_line("QBXBAD01.SAV"));
    }
}

// Nothing to keep: a table that loads, an empty file, no file. No copy is
// made and the farewell's row stays empty. A run without a save leaves a
// damaged file as it is.
TEST(RunnerDamagedTable, NothingIsKeptAsideWhereNothingWouldBeLost) {
    const struct {
        const char* what;
        bool planted;
        std::string bytes;
        bool solve;
    } cases[] = {
        {"a table that loads", true, old_table(), true},
        {"an empty file", true, "", true},
        {"no file", false, "", true},
        {"a damaged file and no best time", true, "my notes\n", false},
    };
    const std::string solve = slide5_solved_script(kWhen) + kEnterAnn;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult empty = empty_folder();
        if (c.planted) write_bytes(fs::path(empty.dir) / "QBX.SAV", c.bytes);
        const ScriptResult r = play_in(empty.dir, (c.solve ? solve : "") + kQuit);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_FALSE(r.game_file_exists("QBXBAD01.SAV"));
        EXPECT_EQ(r.text_at(5, 8, 75), padded("", 75));
        if (c.solve)
            EXPECT_EQ(sav_name(r.game_file("QBX.SAV"), 1, 1), "Ann");
        else
            EXPECT_EQ(r.game_file("QBX.SAV"), c.bytes);
    }
}

// A name taken, in any case and by anything, is passed by and left as it
// is; with QBXBAD01.SAV to QBXBAD98.SAV taken the copy is QBXBAD99.SAV, and
// with all 99 taken none is made: the damaged file stays, the time is not
// saved, and the farewell says why.
TEST(RunnerDamagedTable, ACopysNameIsNeverOneTaken) {
    const std::string damaged = "my notes\n";
    const auto numbered = [](int first, int last) {
        return [first, last](const fs::path& d) {
            for (int n = first; n <= last; ++n) {
                const std::string name = "QBXBAD" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".SAV";
                write_bytes(d / name, "copy " + std::to_string(n));
            }
        };
    };
    const struct {
        const char* what;
        std::function<void(const fs::path&)> plant;
        const char* copy;  // "" for none
        bool posix_only;
    } cases[] = {
        {"QBXBAD01.SAV there", numbered(1, 1), "QBXBAD02.SAV", false},
        {"qbxbad01.sav there, in lower case", [](const fs::path& d) { write_bytes(d / "qbxbad01.sav", "copy 1"); },
         "QBXBAD02.SAV", true},
        {"a folder QBXBAD01.SAV", [](const fs::path& d) { fs::create_directory(d / "QBXBAD01.SAV"); }, "QBXBAD02.SAV",
         false},
        {"a link QBXBAD01.SAV to a decoy",
         [](const fs::path& d) {
             write_bytes(d.parent_path() / "decoy", "decoy");
             fs::create_symlink(d.parent_path() / "decoy", d / "QBXBAD01.SAV");
         },
         "QBXBAD02.SAV", true},
        {"QBXBAD02.SAV there, QBXBAD01.SAV free", numbered(2, 2), "QBXBAD01.SAV", false},
        {"QBXBAD01.SAV to QBXBAD98.SAV there", numbered(1, 98), "QBXBAD99.SAV", false},
        {"all 99 there", numbered(1, 99), "", false},
    };
    const std::string script = slide5_solved_script(kWhen) + kEnterAnn + kQuit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.posix_only && other_runner()) continue;
        const ScriptResult empty = empty_folder();
        const fs::path game = empty.dir;
        write_bytes(game / "QBX.SAV", damaged);
        c.plant(game);
        std::vector<std::pair<std::string, std::string>> before;
        for (const auto& entry : fs::directory_iterator(game))
            if (entry.path().filename() != "QBX.SAV" && fs::is_regular_file(entry.symlink_status()))
                before.push_back({entry.path().filename().string(), read_file(entry.path().string())});
        const ScriptResult r = play_in(empty.dir, script);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const auto& [name, bytes] : before) EXPECT_EQ(r.game_file(name), bytes) << name << " as it was";
        if (fs::exists(game.parent_path() / "decoy")) {
            EXPECT_EQ(read_file((game.parent_path() / "decoy").string()), "decoy");
        }
        const std::string copy = c.copy;
        if (!copy.empty()) {
            EXPECT_EQ(r.game_file(copy), damaged);
            EXPECT_EQ(sav_name(r.game_file("QBX.SAV"), 1, 1), "Ann");
            EXPECT_EQ(r.text_at(5, 7, 75), padded(kKept, 75));
            EXPECT_EQ(r.text_at(5, 8, 75), padded(copy_line(copy), 75));
        } else {
            EXPECT_EQ(r.game_file("QBX.SAV"), damaged) << "never written over";
            EXPECT_EQ(r.dump["hi_score"][0]["names"][0], "Ann") << "the time lives on in memory";
            EXPECT_EQ(r.text_at(5, 7, 75), padded(kNotKept, 75));
            EXPECT_EQ(r.text_at(5, 8, 75), padded("", 75));
            EXPECT_EQ(r.text_at(34, 13, 46), padded("QBX.SAV could not be read, nor kept aside.", 46));
        }
    }
}

// A second damaged table, in a later game, goes to the next name: the first
// copy is never written over. The game plays on from the new table meanwhile.
TEST(RunnerDamagedTable, ALaterDamagedTableNeverReplacesTheFirstCopy) {
    const std::string script = slide5_solved_script(kWhen) + kEnterAnn + kQuit;
    const ScriptResult empty = empty_folder();
    const fs::path game = empty.dir;
    write_bytes(game / "QBX.SAV", "first damage");
    const ScriptResult first = play_in(empty.dir, script);
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.game_file("QBXBAD01.SAV"), "first damage");

    const ScriptResult loads = play_in(empty.dir, kQuit);
    EXPECT_EQ(loads.dump["hi_score"][0]["names"][0], "Ann") << "the new table loads";
    EXPECT_EQ(loads.text_at(5, 8, 75), padded("", 75)) << "a game that made no copy names none";

    write_bytes(game / "QBX.SAV", "second damage");
    const ScriptResult second = play_in(empty.dir, script);
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.game_file("QBXBAD01.SAV"), "first damage");
    EXPECT_EQ(second.game_file("QBXBAD02.SAV"), "second damage");
    EXPECT_EQ(second.text_at(5, 8, 66), copy_line("QBXBAD02.SAV"));
}

}  // namespace
