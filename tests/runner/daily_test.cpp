// daily_test.cpp: --daily, a date's deal of each puzzle played as a race of
// the date's own recording: the same deal whatever the player's clock and
// however long a game started at the date's start waits in the menu, another
// on another date; its answer verifies as the day's, its result goes into
// the history of the days and never into QBX.SAV.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/slide5_game.h"

namespace {

struct Puzzle {
    const char *title, *word;
    std::string start;  // the menu's click, as a game of the puzzle begins
    int x, y;           // its button on the menu
};
const Puzzle kPuzzles[] = {
    {"Slide 5", "slide5", slide5_start_script(), 160, 132},
    {"Equals 6", "equal6", equal6_start_script(), 320, 132},
    {"Tri 7", "tri7", tri7_start_script(), 480, 132},
};

// The racer waits on the board, then leaves by the puzzle's Quit and the menu's.
const char kLeave[] = "wait 1000\nclick 590 335\nwait 500\nclick 575 333\nwait 500\n";
const std::string kQuitMenu = "wait 1000\n" + press_script(575, 333, 200) + "wait 1000\n";

// A row of the farewell, `width` characters (of UTF-8) long.
std::string row(const std::string& text, size_t width) {
    size_t characters = 0;
    for (const unsigned char c : text) characters += (c & 0xC0) != 0x80;
    return text + std::string(width - characters, ' ');
}

ScriptResult daily(const std::string& date, const char* word, const std::string& script,
                   std::vector<std::string> more = {}) {
    std::vector<std::string> options = {"--daily", date, "--puzzle", word};
    options.insert(options.end(), more.begin(), more.end());
    ScriptRun run{script, options};
    run.timeout_seconds = 120;
    return run_script(run);
}

std::string first_deal(const ScriptResult& r) {
    if (!r.dump.contains("deals") || r.dump["deals"].empty()) return "";
    return r.dump["deals"][0][1].get<std::string>();
}

// The header's start of the answer, as the recording says it.
std::string start_of(const std::string& recording) {
    std::smatch m;
    return std::regex_search(recording, m, std::regex("\nstart (\\S+)\n")) ? m[1].str() : "";
}

TEST(RunnerDaily, ADatesDealIsTheSameWhateverTheClockAndTheWaitAndAnotherDateDealsAnother) {
    for (const Puzzle& p : kPuzzles) {
        SCOPED_TRACE(p.title);
        const ScriptResult a =
            daily("2027-01-04", p.word, kLeave, {"--time", "2027-01-04T08:00:00", "--record", "a.qbx"});
        ASSERT_EQ(a.status, 0) << a.err;
        const std::string deal = first_deal(a);
        ASSERT_FALSE(deal.empty());
        EXPECT_EQ(first_deal(daily("2027-01-04", p.word, kLeave, {"--time", "2031-07-19T23:59:59"})), deal);
        EXPECT_EQ(first_deal(daily("2027-01-04", p.word, kLeave)), deal);
        // A game started at the date's start and left in the menu for a while
        // deals the same board at its button.
        const std::string start = start_of(read_file(a.root + "/a.qbx"));
        ASSERT_TRUE(std::regex_match(start, std::regex("2027-01-04T\\d\\d:\\d\\d:\\d\\d"))) << start;
        const ScriptResult waited =
            run_script(ScriptRun{"wait 12800\n" + p.start.substr(std::string("wait 500\n").size()), {"--time", start}});
        EXPECT_EQ(first_deal(waited), deal);
        for (const char* other : {"2027-01-05", "2000-01-01", "2149-12-31"})
            EXPECT_NE(first_deal(daily(other, p.word, kLeave)), deal) << other;
        // The race never wrote a table anywhere.
        EXPECT_FALSE(a.game_file_exists("QBX.SAV"));
    }
}

TEST(RunnerDaily, DatesOutsideTheRangeOrMalformedAreRefused) {
    const struct {
        const char* date;
        int status;
        const char* error;
    } cases[] = {
        {"2000-01-01", 0, ""},
        {"2149-12-31", 0, ""},
        {"1999-12-31", 2, "no day's deals on 1999-12-31: the days are from 2000-01-01 to 2149-12-31"},
        {"2150-01-01", 2, "no day's deals on 2150-01-01: the days are from 2000-01-01 to 2149-12-31"},
        {"1900-01-01", 2, "no day's deals on 1900-01-01: the days are from 2000-01-01 to 2149-12-31"},
        {"9999-12-31", 2, "no day's deals on 9999-12-31: the days are from 2000-01-01 to 2149-12-31"},
        {"2027-02-30", 2, "bad date '2027-02-30' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {"04/01/2027", 2, "bad date '04/01/2027' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const ScriptResult r = daily(c.date, "slide5", kLeave);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status) {
            EXPECT_EQ(r.err, std::string("quibbex-script: ") + c.error + "\n");
            EXPECT_FALSE(r.game_file_exists("QBXDAYS.TXT"));
        }
    }
    const ScriptResult both = run_script(ScriptRun{kLeave, {"--daily", "2027-01-04", "--race", "x.qbx"}});
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--daily goes with none of --verify, --replay, --link and --race"), std::string::npos);
}

// Each puzzle's day's deal solved: the answer verifies as that date's deal,
// the history holds the result, and played again the same day it is practice.
TEST(RunnerDaily, ASolvedDaysDealVerifiesAsTheDatesAndGoesIntoTheHistoryOnly) {
    using Solved = std::string (*)(const std::vector<std::string>&, const std::string&);
    const Solved solved[] = {slide5_solved_script, equal6_solved_script, tri7_solved_script};
    for (int i = 0; i < 3; ++i) {
        const Puzzle& p = kPuzzles[i];
        SCOPED_TRACE(p.title);
        const ScriptResult probe = daily("2027-01-04", p.word, kLeave, {"--record", "a.qbx"});
        const std::string start = start_of(read_file(probe.root + "/a.qbx"));
        const std::string whole = solved[i]({"--time", start}, "");
        ASSERT_FALSE(whole.empty());
        const std::string racer = whole.substr(p.start.size()) + name_entry_script("Bob", 4500) + kQuitMenu;
        // The player's clock on that day: one day in a row.
        const ScriptResult r =
            daily("2027-01-04", p.word, racer, {"--record", "answer.qbx", "--time", "2027-01-04T21:00:00"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string deal = first_deal(r);
        EXPECT_EQ(deal, first_deal(probe));
        EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
        const std::regex history("quibbex-days 1\n2027-01-04 " + std::string(p.word) + " (\\d\\d:\\d\\d) " + deal +
                                 "\n");
        std::smatch time;
        const std::string kept = r.game_file("QBXDAYS.TXT");
        ASSERT_TRUE(std::regex_match(kept, time, history)) << kept;
        const std::string figures =
            "days played 1 \u00B7 in a row " + std::string("1") + " \u00B7 best " + time[1].str();
        EXPECT_EQ(r.out, "2027-01-04 " + std::string(p.title) + " deal " + deal + ": " + time[1].str() + ", " +
                             figures + "\n");
        // The farewell says it, where a race's words go.
        ASSERT_EQ(r.dump["graphics_mode"], false) << "at the farewell";
        EXPECT_EQ(
            r.text_at(5, 7, 74),
            row("This game was the day's deal of 2027-01-04: " + std::string(p.title) + " deal " + deal + ".", 74));
        EXPECT_EQ(r.text_at(5, 8, 74), row("You: " + time[1].str() + " \u00B7 " + figures, 74));
        EXPECT_EQ(r.text_at(34, 11, 46), row("a day's time goes into your history of days,", 46));
        EXPECT_EQ(r.text_at(34, 12, 46), row("not into your own best times", 46));
        EXPECT_EQ(r.text_at(34, 13, 46), row("", 46));

        ScriptRun verify{read_file(r.root + "/answer.qbx")};
        verify.verb = "--verify";
        verify.timeout_seconds = 120;
        const ScriptResult v = run_script(verify);
        ASSERT_EQ(v.status, 0) << v.err;
        EXPECT_EQ(v.out, "script.qbx: " + std::string(p.title) + " deal " + deal + " solved in " + time[1].str() +
                             ", place 1, name \"Bob\" (answers " + p.title + " deal " + deal +
                             ", the day's deal of 2027-01-04)\n");

        // Again that day: practice, and the history as it was.
        ScriptRun again{racer, {"--daily", "2027-01-04", "--puzzle", p.word}};
        again.dir = r.dir;
        again.timeout_seconds = 120;
        const ScriptResult a = run_script(again);
        ASSERT_EQ(a.status, 0) << a.err;
        EXPECT_NE(a.out.find("(practice, kept nowhere)"), std::string::npos) << a.out;
        EXPECT_EQ(a.text_at(34, 13, 46), row("played already that day: kept nowhere", 46));
        EXPECT_EQ(a.game_file("QBXDAYS.TXT"), kept);
    }
}

// An answer whose start is a date's but whose deal is not the date's (its
// header changed) is no day's result.
TEST(RunnerDaily, AnAnswerOfAnotherDealIsNotTheDays) {
    const ScriptResult r = daily("2027-01-04", "slide5", kLeave, {"--record", "a.qbx"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string answer = read_file(r.root + "/a.qbx");
    const std::string deal = first_deal(r);
    std::string other = answer;
    other.replace(other.find("answers slide5 " + deal), 15 + deal.size(), "answers slide5 0000-0000-0000");
    ScriptRun verify{other};
    verify.verb = "--verify";
    const ScriptResult v = run_script(verify);
    EXPECT_EQ(v.out, "script.qbx: no puzzle solved (answers Slide 5 deal 0000-0000-0000 of the game started " +
                         start_of(answer) + ", which is not the day's deal of 2027-01-04)\n");
}

// A damaged history is kept aside whole, and the history starts anew.
TEST(RunnerDaily, ADamagedHistoryIsKeptAsideAndStartsEmpty) {
    ScriptRun run{kLeave, {"--daily", "2027-01-04", "--puzzle", "tri7"}};
    run.files = {{"QBXDAYS.TXT", "quibbex-days 1\nnot a result\n"}};
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.game_file("QBXBAD01.SAV"), "quibbex-days 1\nnot a result\n");
    EXPECT_TRUE(
        std::regex_match(r.game_file("QBXDAYS.TXT"), std::regex("quibbex-days 1\n2027-01-04 tri7 - [0-9A-F-]{14}\n")));
    EXPECT_NE(r.err.find("kept aside as QBXBAD01.SAV"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// The history is the player's own file: nothing is written through a
// stranger's link, nor over a folder of its name; the result is then kept
// nowhere, and the farewell and the terminal say so.
TEST(RunnerDaily, AHistoryThatCannotBeWrittenIsLeftAloneAndSaidSo) {
    namespace fs = std::filesystem;
    const char kDecoy[] = "the decoy's own bytes\n";
    const struct {
        const char* what;
        void (*prepare)(const fs::path& dir, const char* decoy);
        bool posix_only;
    } cases[] = {
        {"a folder named QBXDAYS.TXT", [](const fs::path& d, const char*) { fs::create_directory(d / "QBXDAYS.TXT"); },
         false},
        {"a stranger's link in a shared folder, to a file of root's beside it",
         [](const fs::path& d, const char* decoy) {
             chmod(d.parent_path().c_str(), 0755);  // the stranger may reach it
             chmod(d.c_str(), 01777);
             std::ofstream(d.parent_path() / "decoy", std::ios::binary) << decoy;
             chmod((d.parent_path() / "decoy").c_str(), 0644);
             const std::string line = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ln -s '" +
                                      (d.parent_path() / "decoy").string() + "' '" + (d / "QBXDAYS.TXT").string() + "'";
             ASSERT_EQ(std::system(line.c_str()), 0);
         },
         true},
    };
    const char* other = std::getenv("QBX_SCRIPT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.posix_only && other && *other) continue;
        const ScriptResult empty = run_script(ScriptRun{"", {"--time", "1994-03-05T10:20:30"}});
        c.prepare(empty.dir, kDecoy);
        ScriptRun run{kLeave + kQuitMenu, {"--daily", "2027-01-04", "--puzzle", "slide5"}};
        run.dir = empty.dir;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.text_at(34, 13, 26), "the history was not kept: ");
        EXPECT_NE(r.out.find("; the history was not kept: "), std::string::npos) << r.out;
        const fs::path decoy = fs::path(r.dir).parent_path() / "decoy";
        if (fs::exists(decoy)) {
            EXPECT_EQ(read_file(decoy.string()), kDecoy) << "the link's target untouched";
            EXPECT_TRUE(fs::is_symlink(fs::path(r.dir) / "QBXDAYS.TXT"));
        }
    }
}

}  // namespace
