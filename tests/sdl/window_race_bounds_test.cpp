// window_race_bounds_test.cpp: a race's answer in the window stays within
// a recording's bounds (1,048,576 bytes, 100,000 events, four hours of game
// time). The original brings the answer near a bound before the hand-over,
// since its events up to there are the answer's too and its time runs
// unseen in virtual time; then the racer's presses take it to the bound.
// There the answer ends, once, and the game plays on unrecorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/runner.h"
#include "support/slide5_game.h"
#include "xsession.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};
constexpr size_t kMaxBytes = 1048576, kMaxEvents = 100000;
constexpr long long kMaxMs = 14400000;
const char kEndsHere[] = "quibbex: the answer is as long as a recording may be, and ends here\n";

size_t events_in(const std::string& recording) {
    static const std::regex event("^(move|down|up|key|close)\\b");
    std::istringstream lines(recording);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, event)) ++count;
    return count;
}

long long game_ms_of(const std::string& recording) {
    static const std::regex wait("(^|\n)wait (\\d+)");
    long long ms = 0;
    for (auto m = std::sregex_iterator(recording.begin(), recording.end(), wait); m != std::sregex_iterator(); ++m)
        ms += std::stoll((*m)[2]);
    return ms;
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The original: `before` at the menu, then Slide 5 dealt.
void record_original(const std::string& path, const std::string& before) {
    ScriptRun run{"wait 500\n" + before + slide5_start_script(), {"--record", path, "--limit", "20000000"}};
    run.options.insert(run.options.end(), kWhen.begin(), kWhen.end());
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 1);
}

// The runner's answer at the hand-over, as the window's begins.
std::string handed_over(const std::string& original) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str(), answer = folder + "/answer.qbx";
    ScriptRun run{"", {"--race", original, "--record", answer}};
    const ScriptResult r = run_script(run);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = read_text_file(answer);
    return text;
}

std::string keys_at_menu(size_t count) {
    std::string script;
    for (size_t left = count; left > 0;) {
        const size_t n = std::min<size_t>(left, 4000);
        script += "type \"" + std::string(n, 'x') + "\"\nwait 1\n";
        left -= n;
    }
    return script;
}

// A button held over the menu's empty middle while the pointer moves: every
// move is kept, 20 bytes each with its wait.
std::string held_moves(size_t count) {
    std::string script = "move 300 300\ndown\n";
    for (size_t i = 0; i < count; ++i) script += "wait 1\nmove " + std::to_string(300 + i % 2) + " 300\n";
    return script + "up\nwait 500\n";
}

struct Race {
    TempDir temp = test_folder();  // goes after the game
    std::string folder, original, answer;
    std::unique_ptr<Game> game;
};

void start_race(Race* race, const std::string& before) {
    race->folder = race->temp.str();
    race->original = race->folder + "/original.qbx";
    race->answer = race->folder + "/answer.qbx";
    record_original(race->original, before);
    GameRun run{{"--race", race->original, "--record", race->answer}};
    run.pass_dir = false;
    race->game = std::make_unique<Game>(run);
    ASSERT_TRUE(race->game->wait_ready(30)) << race->game->err();
}

// A key the Slide 5 board does not take, pressed once the last has landed.
bool press_key(const Game& game) { return game.xdotool("key x"); }

// The answer ended, once, and the game went on: it closes well, and the
// answer replays as any recording does.
void ended_within_bounds(Race* race) {
    Game& game = *race->game;
    ASSERT_TRUE(press_key(game));  // after the end: not recorded, not refused
    const std::string ended = read_text_file(race->answer);
    EXPECT_TRUE(game.running());
    game.close_window();
    EXPECT_EQ(game.wait_exit(20), 0) << game.err();
    EXPECT_EQ(occurrences(game.err(), kEndsHere), 1u) << game.err();
    const std::string answer = read_text_file(race->answer);
    EXPECT_EQ(answer, ended) << "written after its end";
    EXPECT_LE(answer.size(), kMaxBytes);
    EXPECT_LE(events_in(answer), kMaxEvents);
    EXPECT_LE(game_ms_of(answer), kMaxMs);
    ScriptRun replay{answer};
    replay.timeout_seconds = 120;
    const ScriptResult replayed = run_script(replay);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
}

// The event that would make the answer's 100,000th is refused: one is kept
// free for a pointer move the recording holds back.
TEST(WindowRaceBounds, TheAnswerEndsBeforeItsHundredThousandthEvent) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str();
    // The original sized so that the answer holds 99,996 events at the hand-over.
    record_original(folder + "/probe.qbx", keys_at_menu(90000));
    const size_t at_start = events_in(handed_over(folder + "/probe.qbx"));
    const size_t keys = 90000 + (kMaxEvents - 4) - at_start;

    Race race;
    start_race(&race, keys_at_menu(keys));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // The window may add a pointer move of its own at the hand-over (the
    // pointer found over it): the answer then starts an event further on.
    const size_t started = events_in(read_text_file(race.answer));
    ASSERT_GE(started, kMaxEvents - 4);
    ASSERT_LE(started, kMaxEvents - 3);
    for (size_t held = started + 1; held <= kMaxEvents - 1; ++held) {
        SCOPED_TRACE(held);
        ASSERT_TRUE(press_key(*race.game));
        EXPECT_TRUE(eventually([&] { return events_in(read_text_file(race.answer)) == held; }, 5));
        EXPECT_EQ(race.game->err().find(kEndsHere), std::string::npos);
    }
    ASSERT_TRUE(press_key(*race.game));
    ASSERT_TRUE(eventually([&] { return race.game->err().find(kEndsHere) != std::string::npos; }, 5));
    EXPECT_EQ(events_in(read_text_file(race.answer)), kMaxEvents - 1);
    ended_within_bounds(&race);
}

// The answer ends before a press could take it past 1 MiB (each press
// taken as its longest line), close to the bound.
TEST(WindowRaceBounds, TheAnswerEndsBeforeItsMebibyte) {
    const TempDir temp = test_folder();
    const std::string folder = temp.str();
    const size_t probe = 50000;
    record_original(folder + "/probe.qbx", held_moves(probe));
    const size_t at_start = handed_over(folder + "/probe.qbx").size();
    // Some 60 bytes short of where the game stops taking a press.
    const size_t moves = probe + (kMaxBytes - 240 - at_start) / 20;

    Race race;
    start_race(&race, held_moves(moves));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    int landed = 0;
    for (; landed < 10 && race.game->err().find(kEndsHere) == std::string::npos; ++landed) {
        const size_t before = events_in(read_text_file(race.answer));
        ASSERT_TRUE(press_key(*race.game));
        eventually(
            [&] {
                return events_in(read_text_file(race.answer)) > before ||
                       race.game->err().find(kEndsHere) != std::string::npos;
            },
            5);
    }
    EXPECT_GE(landed, 2) << "a press or more before the end";
    ASSERT_NE(race.game->err().find(kEndsHere), std::string::npos) << race.game->err();
    EXPECT_GT(read_text_file(race.answer).size(), kMaxBytes - 300);
    ended_within_bounds(&race);
}

// Four hours: the window's clock goes on in real time from the original's
// hand-over, some 4.7 s short of them; the answer ends at them exactly.
TEST(WindowRaceBounds, TheAnswerEndsAtFourHoursOfGameTime) {
    Race race;
    start_race(&race, "wait 14395000\n");
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(press_key(*race.game));
    ASSERT_TRUE(eventually([&] { return race.game->err().find(kEndsHere) != std::string::npos; }, 15));
    const std::string answer = read_text_file(race.answer);
    EXPECT_EQ(game_ms_of(answer), kMaxMs);
    EXPECT_NE(answer.find("\nkey 'x'\n"), std::string::npos) << "the press before four hours";
    EXPECT_NE(answer.find("# The session ended at 14400000 ms of game time"), std::string::npos)
        << answer.substr(answer.size() - 200);
    ended_within_bounds(&race);
}

}  // namespace
