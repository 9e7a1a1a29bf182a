// script_test.cpp: quibbex-script itself: how scripts are read, when their
// commands happen in virtual time, how a run ends, and what it writes.
#include <gtest/gtest.h>

#include <string>

#include "support/runner.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(RunnerScript, AMalformedScriptStopsBeforeTheGameWithFileAndLine) {
    struct Case {
        const char* script;
        const char* line_and_message;
    };
    const Case cases[] = {
        {"jump 1 2\n", "1: unknown command 'jump'"},
        {"# set up\n\nmove 10\n", "3: missing argument: X and Y"},
        {"move 10 x\n", "1: bad number 'x'"},
        {"wait 100\nwait -5\n", "2: bad number '-5'"},
        {"wait 10ms\n", "1: bad number '10ms'"},
        {"wait 99999999999\n", "1: bad number '99999999999'"},
        {"key Ctrl\n", "1: bad key name 'Ctrl'"},
        {"key a\n", "1: bad key name 'a' (a character goes in quotes: 'a')"},
        {"key 'ab'\n", "1: bad key name 'ab'"},
        {"key 256\n", "1: bad number '256'"},
        {"key 512\n", "1: bad number '512'"},
        {"key\n", "1: missing argument: the key"},
        {"type \"abc\n", "1: unterminated quote"},
        {"type \"5 \xE2\x82\xAC\"\n", "1: a character that code page 437 does not have"},
        {"down sideways\n", "1: bad button 'sideways'"},
        {"click 1 2 left 3\n", "1: unexpected argument '3'"},
        {"shot\n", "1: missing argument: FILE"},
        {"quit now\n", "1: unexpected argument 'now'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptResult r = run_script(c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(starts_with(r.err, "script.qbx:" + std::string(c.line_and_message))) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.dump.is_null()) << "the game never started";
    }

    ScriptRun piped("wait 10\nfly\n");
    piped.on_stdin = true;
    const ScriptResult r = run_script(piped);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(starts_with(r.err, "-:2: unknown command 'fly'")) << r.err;
}

// Every command and every way of writing one, each followed by what it did:
// the pointer, the menu's button held and let go, the pad opened by the right
// and the middle button and fed by keys, the calculator by Space and typing,
// keys it has no use for, and the files.
TEST(RunnerScript, EveryCommandDoesWhatItSays) {
    const char* script =
        "# every command once\n"
        "\tmove 320 240   # a comment after a command\r\n"
        "wait 10\ndump moved.json\nwait 490\n"
        "move 320 132\ndown\nwait 300\ndump held.json\nup left\nwait 300\ndump equal6.json\n"
        // Square 0's pad by the right button: a digit and Enter store it.
        "move 85 40\nwait 20\ndown right\nup right\nwait 300\nkey '4'\nwait 200\nkey Enter\nwait 300\ndump pad.json\n"
        // Square 1's by the middle one: typed, a digit deleted, Escape puts back.
        "click 85 100 middle\nwait 300\ntype \"12\"\nwait 600\ndump typed.json\n"
        "key 339\nwait 300\ndump deleted.json\nkey esc\nwait 300\ndump escaped.json\n"
        // The calculator: 7 x 6 = is 42.0; the other keys change nothing.
        "key ' '\nwait 300\ntype \"7x6=\"\nwait 1000\ndump calc.json\n"
        "key F12\nkey '\\''\nkey '\xC3\xA9'\ntype \"\\\"Q\\\" \xC3\xB1\"\ntype ''\nwait 0\nwait 300\n"
        "dump ignored.json\nshot open.png\nkey Esc\nwait 300\n"
        "click 5 5\nwait 300\nshot a.png\ntext a.txt\ndump a.json\nquit\nwait 1000\n";
    const ScriptResult r = run_script(ScriptRun{script, {"--time", "1994-03-05T10:20:30"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const nlohmann::json moved = r.json("moved.json");
    EXPECT_EQ(moved["time_ms"], 10);
    EXPECT_EQ(moved["mouse"]["x"], 320);
    EXPECT_EQ(moved["mouse"]["y"], 240);
    EXPECT_EQ(r.json("held.json")["Game"], 0) << "held on Equals 6, not yet let go";
    EXPECT_EQ(r.json("equal6.json")["Game"], 2);
    EXPECT_EQ(r.json("pad.json")["EQUIDATA"][0], 4);
    EXPECT_EQ(r.json("typed.json")["EQUIDATA"][1], 12);
    EXPECT_EQ(r.json("deleted.json")["EQUIDATA"][1], 1);
    EXPECT_EQ(r.json("escaped.json")["EQUIDATA"][1], -1);
    EXPECT_EQ(r.json("calc.json")["entry"], 420);
    const nlohmann::json ignored = r.json("ignored.json");
    EXPECT_EQ(ignored["entry"], 420);
    EXPECT_EQ(ignored["time_ms"], r.json("calc.json")["time_ms"].get<int>() + 300) << "wait 0 waits nothing";
    EXPECT_GT(r.picture("open.png").count(457, 77, 623, 203, 6), 500) << "the calculator still open";
    EXPECT_EQ(r.picture("a.png").count(457, 77, 623, 203, 6), 0) << "Escape closed it";
    EXPECT_EQ(r.picture("a.png").pixels, r.shot.pixels);
    EXPECT_EQ(r.lines("a.txt"), r.text);
    const nlohmann::json last = r.json("a.json");
    EXPECT_EQ(last["mouse"]["x"], 5) << "the click moved the pointer";
    EXPECT_EQ(last["Game"], 2);
    EXPECT_EQ(r.dump["time_ms"], last["time_ms"]) << "quit ended the run there";
}

TEST(RunnerScript, BadOptionsAreOneLineUsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--time", "1993-02-29T10:00:00"},
        {"--time", "1993-06-01 10:00:00"},
        {"--time", "1993-06-01T24:00:00"},
        {"--time", "1993-6-01T10:00:00"},
        {"--limit", "soon"},
        {"--limit", "-5"},
        {"--no-mouse=yes"},
        {"--dir", "no-such-folder"},
    };
    for (const auto& options : cases) {
        SCOPED_TRACE(options.back());
        const ScriptResult r = run_script(ScriptRun("", options));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(starts_with(r.err, "quibbex-script: ")) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line";
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.dump.is_null()) << "the game never started";
    }
    // A leap day is a day.
    EXPECT_EQ(run_script(ScriptRun("quit\n", {"--time", "1992-02-29T23:59:59"})).status, 0);
}

TEST(RunnerScript, CommandsHappenAtTheirVirtualTime) {
    const ScriptResult r = run_script("wait 250\ndump a.json\nwait 1000\ndump b.json\nquit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json("a.json")["time_ms"], 250);
    EXPECT_EQ(r.json("b.json")["time_ms"], 1250);
    EXPECT_EQ(r.dump["time_ms"], 1250) << "quit ends the run there";
}

TEST(RunnerScript, ACommandDueDuringADelayHappensAtItsOwnTime) {
    // Quit, then a look at the farewell during its closing 500 ms pause; the
    // game ends before the last command is due.
    const ScriptResult r = run_script("wait 500\nclick 575 333\nwait 300\ndump during.json\ntext during.txt\n"
                                      "wait 5000\ndump late.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json during = r.json("during.json");
    EXPECT_EQ(during["time_ms"], 900);
    EXPECT_EQ(during["graphics_mode"], false);
    EXPECT_EQ(r.lines("during.txt"), r.text);
    EXPECT_FALSE(r.json("late.json").is_object()) << "the run ended with the game";
    EXPECT_LT(r.dump["time_ms"], 5900);
}

TEST(RunnerScript, PastTheLimitTheRunEndsWithStatusThreeAndItsFiles) {
    const ScriptResult r = run_script(ScriptRun("wait 100000\n", {"--limit", "1000"}));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.dump["time_ms"], 1000);
    EXPECT_EQ(r.shot.width, 640);
    EXPECT_EQ(r.text.size(), 25u);

    EXPECT_EQ(run_script(ScriptRun("wait 900\nquit\n", {"--limit", "1000"})).status, 0);
}

TEST(RunnerScript, AfterTheScriptTheRunEndsWhereTheGameWaitsForInput) {
    const ScriptResult menu = run_script("");
    ASSERT_EQ(menu.status, 0) << menu.err;
    EXPECT_EQ(menu.dump["Game"], 0);
    EXPECT_EQ(menu.dump["graphics_mode"], true);
    EXPECT_LT(menu.dump["time_ms"], 100);

    // The click's release is handed over after the button's press animation;
    // the run still ends only once the game has acted on it, in Slide 5.
    const ScriptResult puzzle = run_script("wait 300\nclick 160 132\n");
    ASSERT_EQ(puzzle.status, 0) << puzzle.err;
    EXPECT_EQ(puzzle.dump["Game"], 1);
}

TEST(RunnerScript, EveryMouseButtonClicks) {
    for (const char* button : {"left", "right", "middle"}) {
        SCOPED_TRACE(button);
        const ScriptResult r = run_script("wait 300\nclick 160 132 " + std::string(button) + "\n");
        EXPECT_EQ(r.dump["Game"], 1);
    }
}

// A press and its release in the same millisecond, with the move to the
// button: the menu, which also reads the position and waits for the
// release, still sees the press on the button.
TEST(RunnerScript, ATapWithNoTimeBetweenPressAndReleaseStillClicks) {
    const ScriptResult r = run_script("wait 300\nmove 160 132\ndown\nup\nwait 500\n");
    EXPECT_EQ(r.dump["Game"], 1);
}

TEST(RunnerScript, PointerMovesReachTheDriverInsideTheScreen) {
    const ScriptResult r = run_script("move 700 -20\nwait 20\ndump a.json\nmove 123 45\nwait 20\ndump b.json\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json("a.json")["mouse"]["x"], 639);
    EXPECT_EQ(r.json("a.json")["mouse"]["y"], 0);
    EXPECT_EQ(r.json("b.json")["mouse"]["x"], 123);
    EXPECT_EQ(r.json("b.json")["mouse"]["y"], 45);
    EXPECT_EQ(r.json("b.json")["mse_xin"], 123) << "the game's own poll saw it";
}

TEST(RunnerScript, TheShotIsTheVisualPageInThePaletteWithoutThePointer) {
    const ScriptResult r = run_script("move 200 240\nwait 20\nshot a.png\ndump a.json\n"
                                      "move 420 240\nwait 20\nshot b.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.json("a.json")["mouse"]["visible"], true);
    const Picture a = r.picture("a.png"), b = r.picture("b.png");
    ASSERT_EQ(a.width, 640);
    ASSERT_EQ(a.height, 350);
    EXPECT_EQ(a.pixels, b.pixels) << "the pointer is an overlay, never in the picture";

    ASSERT_EQ(a.palette.size(), 16u);
    EXPECT_EQ(a.palette[0], (Rgb{0x00, 0x00, 0xAA})) << "the background is blue";
    EXPECT_EQ(a.palette[1], (Rgb{0x00, 0x00, 0x00}));
    EXPECT_EQ(a.palette[7], (Rgb{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(a.palette[8], (Rgb{0x00, 0x00, 0x55}));
    EXPECT_EQ(a.palette[14], (Rgb{0xFF, 0xFF, 0x55}));
    EXPECT_EQ(a.at(200, 240), 0);
    EXPECT_EQ(a.rgb(200, 240), (Rgb{0x00, 0x00, 0xAA}));
}

TEST(RunnerScript, FilesAreNamedFromWhereTheRunnerStartedNotFromDir) {
    // The helper starts the runner in its folder; here the game runs in game/.
    const ScriptResult r = run_script(ScriptRun("shot a.png\ndump a.json\n", {"--dir", "game"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.picture("a.png").width, 640);
    EXPECT_FALSE(r.game_file_exists("a.png"));
    EXPECT_FALSE(r.game_file_exists("a.json"));
}

TEST(RunnerScript, AFileThatCannotBeWrittenEndsTheRunWithStatusFour) {
    const ScriptResult r = run_script("wait 10\nshot no-such-folder/a.png\nwait 1000\n");
    EXPECT_EQ(r.status, 4);
    EXPECT_TRUE(starts_with(r.err, "quibbex-script: cannot write ")) << r.err;
    EXPECT_EQ(r.dump["time_ms"], 10) << "the end-of-run files are still written";
}

}  // namespace
