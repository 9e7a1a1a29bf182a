// race_test.cpp: --race, a recording's deal played again from its first
// move by another script, and the answer it records: an ordinary recording
// that verifies with the same deal.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/slide5_game.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string name_it(const std::string& name) { return name_entry_script(name, 4500); }
std::string click(int x, int y) { return click_script(x, y, 250); }

std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

// A game recorded at kWhen; its recording is the run's rec.qbx.
ScriptResult record(const std::string& script) {
    ScriptRun run{script, with(kWhen, {"--record", "rec.qbx"})};
    run.timeout_seconds = 120;
    return run_script(run);
}
std::string recording_of(const ScriptResult& r) { return read_file(r.root + "/rec.qbx"); }

// The racer's script against a recording, which lies in the game's folder.
ScriptResult race(const std::string& recording, const std::string& script, const std::vector<std::string>& more = {}) {
    ScriptRun run{script, with({"--race", "game/original.qbx", "--record", "answer.qbx"}, more)};
    run.files = {{"original.qbx", recording}};
    run.timeout_seconds = 120;
    return run_script(run);
}
std::string answer_of(const ScriptResult& r) { return read_file(r.root + "/answer.qbx"); }

// --verify of two recordings at once: the first in the game's folder, the
// second as the run's script.
ScriptResult verify_both(const std::string& first, const std::string& second) {
    ScriptRun run{second, {"--verify", "game/first.qbx"}};
    run.outputs = false;
    run.files = {{"first.qbx", first}};
    run.timeout_seconds = 120;
    return run_script(run);
}

// How long a script of waits and moves lasts.
int script_ms(const std::string& script) {
    int ms = 0;
    const std::regex wait("(^|\n)wait (\\d+)");
    for (auto m = std::sregex_iterator(script.begin(), script.end(), wait); m != std::sregex_iterator(); ++m)
        ms += std::stoi((*m)[2]);
    return ms;
}

// The header: every line before the first event's wait.
std::string header_of(const std::string& recording) { return recording.substr(0, recording.find("\nwait ")); }

TEST(RunnerRace, TheAnswerToEachPuzzleVerifiesWithTheOriginalsDeal) {
    struct Case {
        const char *puzzle, *word;
        std::string start, solved;
    };
    const Case cases[] = {
        {"Slide 5", "slide5", slide5_start_script(), slide5_solved_script(kWhen)},
        {"Equals 6", "equal6", equal6_start_script(), equal6_solved_script(kWhen)},
        {"Tri 7", "tri7", tri7_start_script(), tri7_solved_script(kWhen)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        ASSERT_FALSE(c.solved.empty());
        ASSERT_EQ(c.solved.rfind(c.start, 0), 0u);
        const ScriptResult original = record(c.solved + name_it("Ada"));
        ASSERT_EQ(original.status, 0) << original.err;
        ASSERT_EQ(original.dump["deals"].size(), 1u);
        const std::string deal = original.dump["deals"][0][1].get<std::string>();
        EXPECT_TRUE(std::regex_match(deal, std::regex("[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}"))) << deal;

        // The racer's script begins at the board's first move: the solve alone.
        const ScriptResult raced = race(recording_of(original), c.solved.substr(c.start.size()) + name_it("Bob"));
        ASSERT_EQ(raced.status, 0) << raced.err;
        EXPECT_EQ(raced.dump["deals"], original.dump["deals"]);
        const std::string answer = answer_of(raced);
        EXPECT_EQ(header_of(answer), header_of(recording_of(original)) + "\nanswers " + c.word + " " + deal);

        // Played on the recording's starting table (empty), not after Ada's time.
        const ScriptResult v = verify_both(recording_of(original), answer);
        ASSERT_EQ(v.status, 0) << v.err;
        const std::string line = std::string(c.puzzle) + " deal " + deal + " solved in \\d\\d:\\d\\d, place 1, name ";
        EXPECT_TRUE(std::regex_match(
            v.out, std::regex("game/first\\.qbx: " + line + "\"Ada\"\nscript\\.qbx: " + line + "\"Bob\" \\(answers " +
                              c.puzzle + " deal " + deal + " of the game started 1994-03-05T10:20:30\\)\n")))
            << v.out;
        // The answer replays alone, as any recording does, to the racer's end.
        ScriptRun alone{answer};
        alone.timeout_seconds = 120;
        const ScriptResult replayed = run_script(alone);
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.shot.pixels, raced.shot.pixels);
        EXPECT_EQ(replayed.game_file("QBX.SAV"), raced.game_file("QBX.SAV"));
    }
}

// Each puzzle raced first, second and third of a three-game original: the
// answer names only the racer's solve, of the deal raced, and which game's
// deal it answers; the original's earlier solves replay in it unnamed.
TEST(RunnerRace, AnAnswerNamesOnlyWhatWasPlayedFromTheHandOver) {
    using Solved = std::string (*)(const std::vector<std::string>&, const std::string&);
    struct Puzzle {
        const char* title;
        const char* word;
        std::string start;
        Solved solved;
    };
    const Puzzle puzzles[] = {
        {"Slide 5", "slide5", slide5_start_script(), slide5_solved_script},
        {"Equals 6", "equal6", equal6_start_script(), equal6_solved_script},
        {"Tri 7", "tri7", tri7_start_script(), tri7_solved_script},
    };
    // Three orders in which each puzzle comes first, second and third once.
    const int orders[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        std::string script, deals[3], solves[3];
        for (const int p : order) {
            const std::string before = script;
            const std::string solved = puzzles[p].solved(kWhen, before);
            ASSERT_FALSE(solved.empty());
            solves[p] = solved.substr(before.size() + puzzles[p].start.size());
            script = solved + name_it("Ada");
        }
        const ScriptResult original = record(script);
        ASSERT_EQ(original.status, 0) << original.err;
        ASSERT_EQ(original.dump["deals"].size(), 3u);
        for (int i = 0; i < 3; ++i) deals[order[i]] = original.dump["deals"][i][1].get<std::string>();

        for (int i = 0; i < 3; ++i) {
            const Puzzle& raced = puzzles[order[i]];
            SCOPED_TRACE(std::string(raced.title) + " raced, game " + std::to_string(i + 1) + " of 3");
            const std::string deal = deals[order[i]];
            const ScriptResult r =
                race(recording_of(original), solves[order[i]] + name_it("Kim"), {"--puzzle", raced.word});
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string answer = answer_of(r);
            EXPECT_EQ(header_of(answer), header_of(recording_of(original)) + "\nanswers " + raced.word + " " + deal);

            const ScriptResult v = verify_both(recording_of(original), answer);
            ASSERT_EQ(v.status, 0) << v.err;
            const std::string line = " deal " + deal + " solved in \\d\\d:\\d\\d, place 1, name ";
            EXPECT_TRUE(std::regex_match(
                v.out, std::regex("game/first\\.qbx: (.* place 1, name \"Ada\"(; )?){3}\nscript\\.qbx: " +
                                  std::string(raced.title) + line + "\"Kim\" \\(answers " + raced.title + " deal " +
                                  deal + " of the game started 1994-03-05T10:20:30\\)\n")))
                << v.out;
            // The answer replays alone, as any recording does, to the racer's end.
            ScriptRun alone{answer};
            alone.timeout_seconds = 120;
            const ScriptResult replayed = run_script(alone);
            ASSERT_EQ(replayed.status, 0) << replayed.err;
            EXPECT_EQ(replayed.shot.pixels, r.shot.pixels);

            // Raced in turn without --puzzle, the answer offers the deal it answers.
            const ScriptResult again = race(answer, "dump now.json\n");
            ASSERT_EQ(again.status, 0) << again.err;
            EXPECT_EQ(again.json("now.json")["deal"][1], deal);
        }
    }

    // An answer whose deal never comes names nothing as its own.
    const ScriptResult solved = record(slide5_solved_script(kWhen) + name_it("Ada"));
    ASSERT_EQ(solved.status, 0) << solved.err;
    std::string forged = recording_of(solved);
    forged.insert(forged.find("splash none\n") + 12, "answers slide5 0000-0000-0000\n");
    const ScriptResult v = verify_both(recording_of(solved), forged);
    ASSERT_EQ(v.status, 0) << v.err;
    EXPECT_EQ(v.out.substr(v.out.find("\nscript.qbx") + 1),
              "script.qbx: no puzzle solved (answers Slide 5 deal 0000-0000-0000 of the game started "
              "1994-03-05T10:20:30)\n");
}

// At the hand-over the board stands as dealt, its clock at zero, and the
// racer's times count from there.
TEST(RunnerRace, TheRacerTakesOverAtTheFirstMoveWithTheClockAtZero) {
    const ScriptResult original = record(slide5_start_script() + "wait 5000\n" + click(500, 335));
    ASSERT_EQ(original.status, 0) << original.err;
    const ScriptResult dealt = run_script(ScriptRun{slide5_start_script(), kWhen});
    ASSERT_EQ(dealt.status, 0) << dealt.err;

    const ScriptResult now = race(recording_of(original), "dump now.json\n");
    ASSERT_EQ(now.status, 0) << now.err;
    const nlohmann::json at = now.json("now.json");
    EXPECT_EQ(at["Game"], 1);
    EXPECT_EQ(at["N"], dealt.dump["N"]);
    EXPECT_EQ(at["Bonus_time_min"], 0);
    EXPECT_EQ(at["Bonus_time_sec"], 0);

    // 3.5 s on, the game stands as the original did then, less the
    // original's own click, which the answer leaves out.
    const ScriptResult later = race(recording_of(original), "wait 3500\ndump later.json\n");
    ASSERT_EQ(later.status, 0) << later.err;
    const nlohmann::json then = later.json("later.json");
    const int handed_at = at["time_ms"].get<int>();
    EXPECT_EQ(then["time_ms"], handed_at + 3500);
    const int more_ms = handed_at + 3500 - script_ms(slide5_start_script());
    const ScriptResult plain =
        run_script(ScriptRun{slide5_start_script() + "wait " + std::to_string(more_ms) + "\ndump plain.json\n", kWhen});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(then["N"], dealt.dump["N"]);
    EXPECT_EQ(then["Bonus_time_sec"], plain.json("plain.json")["Bonus_time_sec"]);
    const std::string answer = answer_of(later);
    EXPECT_EQ(answer.find("move 500 335"), std::string::npos) << answer;

    // A burst typed just after the menu's click, more keys than the game
    // takes before its board is ready: what is still queued at the hand-over
    // never reaches the racer's game, nor the answer.
    const std::string burst = "type \"" + std::string(4096, 'x') + "\"\n";
    const ScriptResult typed =
        record("wait 500\nmove 320 132\nwait 20\ndown\nwait 50\nup\nwait 130\n" + burst + "wait 300\n");
    ASSERT_EQ(typed.status, 0) << typed.err;
    auto keys = [](const std::string& text) {
        const std::regex key("(^|\n)key ");
        return std::distance(std::sregex_iterator(text.begin(), text.end(), key), std::sregex_iterator());
    };
    ASSERT_EQ(keys(recording_of(typed)), 4096);
    const ScriptResult raced = race(recording_of(typed), "wait 1000\n");
    ASSERT_EQ(raced.status, 0) << raced.err;
    EXPECT_LT(keys(answer_of(raced)), 4096);
}

// The answer's header is the original's, rebuilt with the deal it answers:
// each table and splash as the original had it, and an answer to an
// answer answers the new race only.
TEST(RunnerRace, TheAnswersHeaderIsTheOriginalsWithTheDealAnswered) {
    const ScriptResult saved = record(slide5_solved_script(kWhen) + name_it("Ada"));
    ASSERT_EQ(saved.status, 0) << saved.err;
    std::string table;
    for (const unsigned char c : saved.game_file("QBX.SAV")) {
        static const char kHex[] = "0123456789abcdef";
        table += kHex[c >> 4];
        table += kHex[c & 15];
    }
    const std::string head = "quibbex-recording 1\nstart 1994-03-05T10:20:30\n";
    const std::string events = "wait 3500\n" + slide5_start_script() + "wait 1000\n";  // past any splash
    const struct {
        const char* what;
        std::string header;
    } cases[] = {
        {"no table", head + "table none\nsplash none\n"},
        {"an empty table", head + "table empty\nsplash none\n"},
        {"a table", head + "table " + table + "\nsplash none\n"},
        {"the game's splash", head + "table none\nsplash game\n"},
        {"the player's splash", head + "table none\nsplash own\n"},
        {"an answer", head + "table empty\nsplash game\nanswers slide5 0000-0000-0000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& header = c.header;
        const ScriptResult r = race(header + events, "wait 1000\n");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string answer = answer_of(r);
        const std::string kept = header.substr(0, header.find("answers")) + "answers slide5 " +
                                 r.dump["deals"][0][1].get<std::string>() + "\n";
        EXPECT_EQ(answer.substr(answer.find("quibbex-recording"), kept.size()), kept);
    }
}

// --limit counts the racer's time, from the hand-over, however long the
// recording took to get there.
TEST(RunnerRace, TheLimitCountsFromTheHandOver) {
    const ScriptResult original = record("wait 5000\n" + slide5_start_script() + "wait 1000\n");
    ASSERT_EQ(original.status, 0) << original.err;
    const struct {
        const char* script;
        int status;
    } cases[] = {{"wait 2000\nquit\n", 0}, {"wait 2001\nquit\n", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptResult r = race(recording_of(original), c.script, {"--limit", "2000"});
        EXPECT_EQ(r.status, c.status) << r.err;
    }
}

TEST(RunnerRace, PuzzleChoosesAmongThePuzzlesPlayedAndNoPuzzleOffersNoRace) {
    // Slide 5 given up (Quit, then a click), then Tri 7.
    const ScriptResult both = record(slide5_start_script() + click(590, 335) + "wait 1000\n" + click(320, 200) +
                                     "wait 1000\n" + tri7_start_script() + "wait 1000\n");
    ASSERT_EQ(both.status, 0) << both.err;
    ASSERT_EQ(both.dump["deals"].size(), 2u) << both.dump["deals"];
    ASSERT_EQ(both.dump["deals"][0][0], 1);
    ASSERT_EQ(both.dump["deals"][1][0], 3);
    struct Case {
        std::vector<std::string> options;
        int status;
        int deal;          // which of the recording's deals is raced
        std::string err;
    };
    const Case cases[] = {
        {{}, 0, 0, ""},
        {{"--puzzle", "slide5"}, 0, 0, ""},
        {{"--puzzle", "tri7"}, 0, 1, ""},
        {{"--puzzle", "equal6"}, 2, -1, "quibbex-script: game/original.qbx offers no race: it played no Equals 6\n"},
        {{"--puzzle", "chess"}, 2, -1,
         "quibbex-script: bad --puzzle 'chess' (slide5, equal6 or tri7) (see quibbex-script --help)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "no --puzzle" : c.options[1]);
        const ScriptResult r = race(recording_of(both), "dump now.json\n", c.options);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err, c.err);
        if (c.deal < 0) continue;
        const nlohmann::json at = r.json("now.json");
        EXPECT_EQ(at["Game"], both.dump["deals"][c.deal][0]);
        EXPECT_EQ(at["deal"], both.dump["deals"][c.deal]);
    }

    const ScriptResult menu = record("wait 2000\n");
    ASSERT_EQ(menu.status, 0) << menu.err;
    const ScriptResult none = race(recording_of(menu), "wait 1000\n");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, "quibbex-script: game/original.qbx offers no race: it played no puzzle\n");
    // Nor one that ends the game itself before the board is dealt.
    const ScriptResult quit = record(slide5_start_script() + click(590, 335) + "wait 1000\n" + click(320, 200) +
                                     "wait 1000\n" + press_script(575, 333, 200) + "wait 1000\n");
    ASSERT_EQ(quit.status, 0) << quit.err;
    const ScriptResult ended = race(recording_of(quit), "wait 1000\n", {"--puzzle", "tri7"});
    EXPECT_EQ(ended.status, 2);
    EXPECT_EQ(ended.err, "quibbex-script: game/original.qbx offers no race: it played no Tri 7\n");

    ScriptRun stray{"wait 10\n", {"--puzzle", "tri7"}};
    const ScriptResult alone = run_script(stray);
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, "quibbex-script: --puzzle goes with --race (see quibbex-script --help)\n");
}

// An answer is a recording like any other: however long the racer goes on,
// it stays within a recording's bounds, and replays.
TEST(RunnerRace, TheAnswerStaysWithinARecordingsBounds) {
    const ScriptResult original = record(slide5_start_script() + "wait 1000\n");
    ASSERT_EQ(original.status, 0) << original.err;
    std::string keys;
    for (int i = 0; i < 25; ++i) keys += "type \"" + std::string(4096, 'x') + "\"\nwait 1\n";  // 102,400 keys
    std::string held = "move 300 300\ndown\n";
    for (int i = 0; i < 60000; ++i) held += "wait 1\nmove " + std::to_string(300 + i % 2) + " 300\n";
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> options;
        std::string err;
    };
    const std::string bounds = "quibbex-script: the answer would pass a recording's bounds; the race ends here\n";
    const Case cases[] = {
        {"four hours", "wait 14500000\n", {"--limit", "20000000"}, ""},
        {"100,000 events", keys, {}, bounds},
        {"1 MiB", held, {}, bounds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult r = race(recording_of(original), c.script, c.options);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_EQ(r.err, c.err);
        const std::string answer = answer_of(r);
        EXPECT_LE(answer.size(), 1u << 20);
        ScriptRun replay{answer};
        replay.timeout_seconds = 120;
        const ScriptResult replayed = run_script(replay);
        EXPECT_EQ(replayed.status, 0) << replayed.err;
    }
}

// Several recordings: one line each, in order; a damaged one gives its
// message, the status is the first that is not 0, and each run takes the
// options that go with one (--limit).
TEST(RunnerRace, VerifyTakesSeveralRecordingsInOrder) {
    const ScriptResult solved = record(slide5_solved_script(kWhen) + name_it("Ada"));
    ASSERT_EQ(solved.status, 0) << solved.err;
    const ScriptResult menu = record("wait 2000\n");
    ASSERT_EQ(menu.status, 0) << menu.err;
    const std::string deal = solved.dump["deals"][0][1].get<std::string>();
    const std::string line = "game/a\\.qbx: Slide 5 deal " + deal + " solved in \\d\\d:\\d\\d, place 1, name \"Ada\"\n";
    const std::string version_2 = "a recording of version 2; this program reads version 1 and earlier\n";
    struct Case {
        const char* what;
        std::vector<std::string> options;  // before the last recording, script.qbx
        std::string last;
        int status;
        std::string out;  // a pattern
        std::string err;
    };
    const Case cases[] = {
        {"a damaged one among them",
         {"--verify", "game/a.qbx", "game/bad.qbx", "game/a.qbx"},
         recording_of(menu),
         2,
         line + line + "script\\.qbx: no puzzle solved\n",
         "game/bad.qbx:1: " + version_2},
        // The first ends past the limit it was given (3), the second is damaged (2).
        {"the first failure's status, and the limit for each",
         {"--limit", "1000", "--verify", "game/menu.qbx"},
         "quibbex-recording 2\n",
         3,
         "game/menu\\.qbx: no puzzle solved\n",
         "script.qbx:1: " + version_2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run{c.last, c.options};
        run.outputs = false;
        run.files = {
            {"a.qbx", recording_of(solved)}, {"menu.qbx", recording_of(menu)}, {"bad.qbx", "quibbex-recording 2\n"}};
        run.timeout_seconds = 120;
        const ScriptResult r = run_script(run);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(std::regex_match(r.out, std::regex(c.out))) << r.out;
        EXPECT_EQ(r.err, c.err);
    }
}

}  // namespace

// After a race the farewell says whose deal it was, the racer's result on it
// and where a race's time goes, in place of a replay's line; solved or given
// up, on every puzzle.
TEST(RunnerRace, TheFarewellSaysItWasARaceWithTheRacersResult) {
    using Solved = std::string (*)(const std::vector<std::string>&, const std::string&);
    struct Puzzle {
        const char* title;
        std::string start;
        Solved solved;
    };
    const Puzzle puzzles[] = {
        {"Slide 5", slide5_start_script(),
         [](const std::vector<std::string>& options, const std::string&) { return slide5_solved_script(options); }},
        {"Equals 6", equal6_start_script(), equal6_solved_script},
        {"Tri 7", tri7_start_script(), tri7_solved_script},
    };
    const std::string quit_menu = "wait 1000\n" + press_script(575, 333, 200) + "wait 1000\n";
    // Quit on the board, the click or wait that follows, then the menu's Quit.
    const std::string give_up = click(590, 335) + "wait 1000\n" + click(320, 200) + "wait 40000\n" + click(320, 200);
    const auto row = [](const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); };
    for (const Puzzle& p : puzzles) {
        SCOPED_TRACE(p.title);
        const std::string solved = p.solved(kWhen, "");
        ASSERT_FALSE(solved.empty());
        const ScriptResult original = record(solved + name_it("Ada"));
        ASSERT_EQ(original.status, 0) << original.err;
        const std::string deal = std::string(p.title) + " deal " + original.dump["deals"][0][1].get<std::string>();

        const ScriptResult won =
            race(recording_of(original), solved.substr(p.start.size()) + name_it("Kim") + quit_menu);
        ASSERT_EQ(won.status, 0) << won.err;
        ASSERT_EQ(won.dump["graphics_mode"], false) << "at the farewell";
        ASSERT_EQ(won.dump["solved"].size(), 1u) << won.dump["solved"];
        const int reading = won.dump["solved"][0][1];
        char mine[32];
        std::snprintf(mine, sizeof mine, "%02d:%02d", reading / 100, reading % 100);
        const std::string line = "This game was a race on a recording's deal: " + deal + ".";
        EXPECT_EQ(won.text_at(5, 7, 74), row(line, 74));
        EXPECT_EQ(won.text_at(5, 8, 74), row(std::string("You: ") + mine, 74));
        EXPECT_EQ(won.text_at(34, 9, 21), "Quibbex II best times");
        EXPECT_EQ(won.text_at(34, 11, 46), row("a race's time goes into its answer,", 46));
        EXPECT_EQ(won.text_at(34, 12, 46), row("not into your own best times", 46));
        EXPECT_EQ(won.text_at(34, 13, 46), row("the same command races this deal again", 46));
        EXPECT_EQ(won.text_at(50, 16, 7), "THANKS!");

        const ScriptResult lost = race(recording_of(original), give_up + quit_menu);
        ASSERT_EQ(lost.status, 0) << lost.err;
        ASSERT_EQ(lost.dump["graphics_mode"], false) << "at the farewell";
        EXPECT_EQ(lost.text_at(5, 7, 74), row(line, 74));
        EXPECT_EQ(lost.text_at(5, 8, 74), row("You: not solved", 74));
        EXPECT_EQ(lost.text_at(34, 11, 46), row("a race's time goes into its answer,", 46));
        EXPECT_EQ(lost.text_at(34, 13, 46), row("the same command races this deal again", 46));
    }
}
