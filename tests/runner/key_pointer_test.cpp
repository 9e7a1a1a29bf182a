// key_pointer_test.cpp: the game played by the keyboard pointer in the
// runner: each puzzle solved by keys alone from the menu to a best time, to
// the same table as the mouse makes; the arrows on every screen; the keys a
// screen reads itself; the mouse taking back at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/key_play.h"
#include "support/runner.h"
#include "support/save_file.h"
#include "support/slide5_solver.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

// From the menu to "Check" on the solved board; false when a target is missing.
bool solve_slide5(KeyPlay& play) {
    if (!play.press("menu slide5")) return false;
    play.wait(300);
    play.screen();
    const nlohmann::json dealt = play.dump();
    for (const int arrow : slide5_solve(slide5_board_of(dealt["N"]), slide5_board_of(dealt["S"])))
        if (!play.press(slide5_arrow_name(arrow))) return false;
    return play.press("slide5 check");
}

// Each square opened by the pointer, its number typed on the pad as a player
// types it, Enter closing the pad.
bool solve_equal6(KeyPlay& play) {
    if (!play.press("menu equal6")) return false;
    play.wait(300);
    play.screen();
    const nlohmann::json dealt = play.dump();
    for (int k = 0; k < 9; ++k) {
        const std::string square = "equal6 row " + std::to_string(k % 3 + 1) + " column " + std::to_string(k / 3 + 1);
        if (!play.press(square)) return false;
        for (const char digit : std::to_string(dealt["EQUISTORE"][k].get<int>())) {
            play.key(std::string("'") + digit + "'");
            play.wait(200);
        }
        play.key("Enter");
        play.wait(200);
    }
    return play.press("equal6 check");
}

bool solve_tri7(KeyPlay& play) {
    if (!play.press("menu tri7")) return false;
    play.wait(300);
    play.screen();
    const nlohmann::json dealt = play.dump();
    for (int i = 0; i < 49; ++i) {
        int row = 0;
        while (i < 49 - (row + 1) * (row + 1)) ++row;
        const int place = i - (49 - (row + 1) * (row + 1));
        const std::string name = "tri7 row " + std::to_string(row + 1) + " triangle " + std::to_string(place + 1);
        for (int k = dealt["TRI"][i]["turns"].get<int>(); k > 0 && k < 3; ++k)
            if (!play.press(name)) return false;
    }
    return play.press("tri7 check");
}

// A play that starts at the menu, the keyboard pointer not yet in use.
KeyPlay at_menu() {
    KeyPlay play(kWhen);
    play.wait(500);
    play.screen();
    return play;
}

std::string focus_of(const ScriptResult& r, const std::string& dump) {
    const nlohmann::json focus = r.json(dump)["focus"];
    return focus.is_null() ? "" : focus["name"].get<std::string>();
}

}  // namespace

TEST(RunnerKeyPointer, EachPuzzleIsSolvedByKeysAloneToTheTableTheMouseMakes) {
    struct Case {
        const char* puzzle;
        int column;
        bool (*solve)(KeyPlay&);
        int to_name_ms;  // from "Check" to the name entry's box
    };
    const Case cases[] = {
        {"Slide 5", 1, solve_slide5, 2500},
        {"Equals 6", 2, solve_equal6, 4800},
        {"Tri 7", 3, solve_tri7, 2300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        KeyPlay play = at_menu();
        ASSERT_EQ(play.targets().size(), 5u);
        ASSERT_TRUE(c.solve(play));
        play.wait(c.to_name_ms);
        play.type("Ada");
        play.key("Enter");
        play.wait(1000);

        std::vector<std::string> recorded = kWhen;
        recorded.insert(recorded.end(), {"--record", "rec.qbx"});
        ScriptRun by_keys{play.keys(), recorded}, by_mouse{play.mouse(), kWhen};
        by_keys.timeout_seconds = by_mouse.timeout_seconds = 120;
        const ScriptResult keys = run_script(by_keys);
        const ScriptResult mouse = run_script(by_mouse);
        ASSERT_EQ(keys.status, 0) << keys.err;
        ASSERT_EQ(mouse.status, 0) << mouse.err;
        // The keys' script has no click, move or button in it.
        EXPECT_EQ(play.keys().find("click"), std::string::npos);
        EXPECT_EQ(play.keys().find("move"), std::string::npos);
        EXPECT_EQ(play.keys().find("down"), std::string::npos);

        const std::string sav = keys.game_file("QBX.SAV");
        ASSERT_EQ(sav.size(), kSavBytes);
        EXPECT_EQ(sav_name(sav, 1, c.column), "Ada");
        EXPECT_EQ(sav, mouse.game_file("QBX.SAV"));
        EXPECT_EQ(keys.dump["Game"], 0);  // back at the menu
        EXPECT_EQ(keys.dump["solved"], mouse.dump["solved"]);

        // The recording holds the clicks the keys made: it verifies as the
        // same game, with no Tab in it.
        const std::string recording = read_file(keys.root + "/rec.qbx");
        EXPECT_EQ(recording.find("key Tab"), std::string::npos);
        ScriptRun check{recording};
        check.verb = "--verify";
        check.timeout_seconds = 120;
        const ScriptResult verified = run_script(check);
        ASSERT_EQ(verified.status, 0) << verified.err;
        EXPECT_NE(verified.out.find(std::string(c.puzzle) + " deal"), std::string::npos) << verified.out;
        EXPECT_NE(verified.out.find("place 1, name \"Ada\""), std::string::npos) << verified.out;
        EXPECT_EQ(verified.game_file("QBX.SAV"), sav);
    }
}

// The arrows on every screen with targets go to the nearest one that way.
TEST(RunnerKeyPointer, TheArrowsMoveAmongEachScreensTargets) {
    struct Case {
        const char* start;  // what opens the screen, from the menu
        std::vector<std::string> keys;
        std::vector<std::string> focus;  // after each key
    };
    const Case cases[] = {
        {"",
         {"Tab", "Right", "Right", "Down", "Right", "Up"},
         {"menu slide5", "menu equal6", "menu tri7", "menu instructions", "menu quit", "menu tri7"}},
        {"menu slide5",
         {"Tab", "Down", "Left", "Up", "Right", "Right"},
         {"slide5 column 1 up", "slide5 column 1 down", "slide5 row 5 left", "slide5 row 4 left", "slide5 row 4 right",
          "slide5 row 4 right"}},  // nothing further right: it stays
        {"menu equal6",
         {"Tab", "Right", "Down", "Down", "Down", "Left"},
         {"equal6 row 1 column 1", "equal6 row 1 column 2", "equal6 row 2 column 2", "equal6 row 3 column 2",
          "equal6 calculator", "equal6 row 3 column 1"}},
        {"menu tri7",
         {"Tab", "Down", "Left", "Down", "Right", "Up"},
         {"tri7 row 1 triangle 1", "tri7 row 2 triangle 2", "tri7 row 2 triangle 1", "tri7 row 3 triangle 2",
          "tri7 row 3 triangle 3", "tri7 row 2 triangle 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        KeyPlay play = at_menu();
        std::string script = play.keys();
        if (*c.start) {
            ASSERT_TRUE(play.press(c.start));
            play.wait(300);
            script = play.keys();
        }
        for (size_t i = 0; i < c.keys.size(); ++i)
            script += "key " + c.keys[i] + "\nwait 50\ndump f" + std::to_string(i) + ".json\n";
        const ScriptResult r = run_script(ScriptRun{script, kWhen});
        ASSERT_EQ(r.status, 0) << r.err;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(focus_of(r, "f" + std::to_string(i) + ".json"), c.focus[i]) << "after " << c.keys[i];
            // The game's own pointer stands on the target.
            const nlohmann::json d = r.json("f" + std::to_string(i) + ".json");
            EXPECT_EQ(d["mouse"]["x"], d["focus"]["x"]);
            EXPECT_EQ(d["mouse"]["y"], d["focus"]["y"]);
        }
    }
}

// The screens that wait for a key, and the keys a screen reads itself, keep
// the PC's meaning with the keyboard pointer in use.
TEST(RunnerKeyPointer, TheKeysTheGameReadsStayTheGames) {
    struct Case {
        const char* what;
        std::vector<std::string> presses;  // by the pointer, from the menu
        std::string then;                  // script lines after them
        std::string expect_focus;          // after `then` and one Tab
        std::string expect_key;            // a state member and its value as JSON, or ""
        std::string expect_value;
    };
    const Case cases[] = {
        // Space opens Equals 6's calculator, as it always did.
        {"space opens the calculator",
         {"menu equal6"},
         "key Tab\nwait 50\nkey ' '\nwait 300\n",
         "calculator off",
         "",
         ""},
        // The pad's Enter is the pad's: it closes it, whatever has the focus
        // (its 7, the first of its keys), and the puzzle's screen is back.
        {"the pad's enter",
         {"menu equal6", "equal6 row 1 column 1"},
         "key Tab\nwait 50\nkey Enter\nwait 300\n",
         "equal6 row 1 column 1",
         "EQUIDATA",
         "0"},
        // Space presses the pad's key in focus: Tab is on its 7.
        {"space presses a pad key",
         {"menu equal6", "equal6 row 1 column 1"},
         "key Tab\nwait 50\nkey ' '\nwait 300\nkey Enter\nwait 300\n",
         "equal6 row 1 column 1",
         "EQUIDATA",
         "7"},
        // Any key ends "Try again", an arrow too; the Tab after it moves on
        // from Check (had the arrow not ended it, the Tab would have).
        {"an arrow ends try again", {"menu tri7", "tri7 check"}, "wait 300\nkey Left\nwait 300\n", "tri7 quit", "", ""},
        // A help page ends at a press of its end; the puzzle's screen is back.
        {"a help page's end",
         {"menu slide5", "slide5 help", "help continue"},
         "wait 300\n",
         "slide5 column 1 up",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyPlay play = at_menu();
        for (const std::string& press : c.presses) {
            ASSERT_TRUE(play.press(press)) << press;
            play.wait(300);
            play.screen();
        }
        const std::string script = play.keys() + c.then + "key Tab\nwait 50\n";
        const ScriptResult r = run_script(ScriptRun{script, kWhen});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.dump["focus"].is_null() ? "" : r.dump["focus"]["name"].get<std::string>(), c.expect_focus);
        if (!c.expect_key.empty()) {
            EXPECT_EQ(r.dump[c.expect_key][0].dump(), c.expect_value);
        }
    }
}

// While a name is typed every key is the game's: Tab and the arrows erase
// the last letter there, as any key outside the letters always did.
TEST(RunnerKeyPointer, ANameBeingTypedTakesEveryKey) {
    KeyPlay play = at_menu();
    ASSERT_TRUE(solve_slide5(play));
    play.wait(2500);
    play.type("Adam");
    play.key("Tab");
    play.key("Left");
    play.type("x");
    play.key("Enter");
    play.wait(1000);
    ScriptRun run{play.keys(), kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(sav_name(r.game_file("QBX.SAV"), 1, 1), "Adx");
}

// Keys that come while a press is still under way (its animation, the
// shift) wait for the game's next wait: none is lost to the game, however
// quick the hand.
TEST(RunnerKeyPointer, AQuickHandLosesNoKey) {
    KeyPlay play = at_menu();
    ASSERT_TRUE(play.press("menu slide5"));
    play.wait(300);
    const nlohmann::json dealt = play.dump();
    // Column 1's up arrow is the first target, column 2's the next; the
    // second Tab comes inside the first press's animation.
    const ScriptResult r =
        run_script(ScriptRun{play.keys() + "key Tab\nkey Enter\nwait 60\nkey Tab\nkey Enter\nwait 1000\n", kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["focus"]["name"], "slide5 column 2 up");
    EXPECT_EQ(slide5_board_of(r.dump["N"]), slide5_play(slide5_board_of(dealt["N"]), {40, 41}));
}

// A mouse player sees nothing new: the pointer starts at a Tab or an arrow,
// Enter before that is the game's (the menu reads no key), and a move of
// the mouse takes back at once.
TEST(RunnerKeyPointer, TheMouseTakesBackAtOnce) {
    const ScriptResult r = run_script(ScriptRun{
        "wait 500\nkey Enter\nwait 300\ndump before.json\nkey Tab\nwait 50\ndump tab.json\nmove 10 10\nwait 50\n"
        "dump moved.json\nkey Enter\nwait 300\n",
        kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(focus_of(r, "before.json"), "");
    EXPECT_EQ(r.json("before.json")["Game"], 0);
    EXPECT_EQ(focus_of(r, "tab.json"), "menu slide5");
    EXPECT_EQ(focus_of(r, "moved.json"), "");
    EXPECT_EQ(r.json("moved.json")["mouse"]["x"], 10);
    EXPECT_EQ(r.dump["Game"], 0);  // the last Enter pressed nothing
}
