// equal6_test.cpp: Equal 6 played through the runner, from the menu to the
// best-times file: a whole game solved with the pad by keys and by clicks,
// the pad's rules, the calculator over the screen, a wrong Check, giving up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/pixels.h"
#include "support/runner.h"
#include "support/save_checks.h"

namespace {

// A fixed start time fixes the random seed, so every run gets the same puzzle.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};
const std::string kStart = "wait 500\nclick 320 132\nwait 300\n";  // the menu's "Equals 6"

// Each click and key leaves time for the press animation (145 ms) to end.
std::string click(int x, int y) { return click_script(x, y, 200); }
std::string keys(const std::string& text) {
    std::string script;
    for (char c : text) {
        script += "key '";
        script += c;
        script += "'\nwait 200\n";
    }
    return script;
}
std::string key(const std::string& name) { return "key " + name + "\nwait 200\n"; }
// Square k is column k / 3, row k % 3.
std::string open_square(int k) { return click(85 + 110 * (k / 3), 40 + 60 * (k % 3)); }
std::string pad_digit(int d) {
    if (d == 0) return click(510, 135);
    return click(500 + 40 * ((d - 1) % 3), 105 - 30 * ((d - 1) / 3));
}
const std::string kPadDelete = click(570, 135), kPadEnter = click(540, 165);
const std::string kCheck = click(500, 335), kQuit = click(590, 335), kCalculator = click(310, 335);

std::string by_keys(int k, int value) {
    return open_square(k) + keys(std::to_string(value)) + key("Enter");
}
std::string by_clicks(int k, int value) {
    std::string script = open_square(k);
    for (char d : std::to_string(value)) script += pad_digit(d - '0');
    return script + kPadEnter;
}

std::vector<int> ints(const nlohmann::json& j) { return j.get<std::vector<int>>(); }

struct Dealt {
    std::vector<int> solution, values;
};
Dealt deal() {
    const ScriptResult r = run_script(ScriptRun{kStart, kWhen});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 2);
    EXPECT_EQ(ints(r.dump["EQUIDATA"]), std::vector<int>(9, -1));
    return {ints(r.dump["EQUISTORE"]), ints(r.dump["EQUIRESULT"])};
}

// The solution, squares 0, 2, 4, ... by keys and the others by the pad's buttons.
std::string solving_script(const Dealt& dealt) {
    std::string script = kStart;
    for (int k = 0; k < 9; ++k) script += k % 2 ? by_clicks(k, dealt.solution[k]) : by_keys(k, dealt.solution[k]);
    return script;
}

// The message box and its text, white while a message shows.
int message_pixels(const Picture& p) { return p.count(220, 250, 420, 270, 15); }

// Pixels that differ, leaving out the clock panel, which runs on, and if
// asked the insides of the squares.
int differing(const Picture& a, const Picture& b, bool but_squares = false) {
    std::vector<Box> except = {{56, 318, 176, 340}};
    if (but_squares)
        for (int k = 0; k < 9; ++k) {
            const int x0 = 51 + 110 * (k / 3), y0 = 31 + 60 * (k % 3);
            except.push_back({x0, y0, x0 + 68, y0 + 18});
        }
    return differing_pixels(a, b, except);
}

// The inside of square k.
std::vector<uint8_t> square(const Picture& p, int k) {
    std::vector<uint8_t> out;
    const int x0 = 51 + 110 * (k / 3), y0 = 31 + 60 * (k % 3);
    for (int y = y0; y < y0 + 19; ++y)
        for (int x = x0; x < x0 + 69; ++x) out.push_back(p.at(x, y));
    return out;
}

// The screen as dealt, item by item at its documented place: the operators
// and border values read from the state, so any deal will do.
TEST(RunnerEqual6, TheScreenIsDrawnAsDocumented) {
    const ScriptResult r = run_script(ScriptRun{kStart, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture& s = r.shot;

    // Title: "Equal 6" in white, centred on x 470 around y 300.
    int left = 640, right = -1, top = 350, bottom = -1, title = 0;
    for (int y = 280; y <= 322; ++y)
        for (int x = 380; x <= 560; ++x)
            if (s.at(x, y) == 15) {
                ++title;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_GT(title, 300) << "the title";
    EXPECT_LE(std::abs(left + right - 2 * 470), 2) << left << " to " << right;
    EXPECT_LT(top, 300);
    EXPECT_GT(bottom, 300);

    // The squares: light cyan outlines, a white "?" in the middle of each.
    const std::vector<std::string> question = glyph_cell(s, 85, 40, 15);
    EXPECT_GT(std::count(question[1].begin(), question[1].end(), '#'), 0) << "a question mark";
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE("square " + std::to_string(3 * c + row));
            const int x1 = 50 + 110 * c, y1 = 30 + 60 * row, x2 = 120 + 110 * c, y2 = 50 + 60 * row;
            EXPECT_EQ(s.count(x1, y1, x2, y1, 11) + s.count(x1, y2, x2, y2, 11), 2 * 71);
            EXPECT_EQ(s.count(x1, y1 + 1, x1, y2 - 1, 11) + s.count(x2, y1 + 1, x2, y2 - 1, 11), 2 * 19);
            EXPECT_EQ(s.at(x1 - 1, y1), 0);
            EXPECT_EQ(s.at(x2 + 1, y2), 0);
            const int cx = 85 + 110 * c, cy = 40 + 60 * row;
            EXPECT_EQ(s.count(x1 + 1, y1 + 1, x2 - 1, y2 - 1, 15), s.count(cx - 4, cy - 4, cx + 3, cy + 3, 15))
                << "white only in the middle";
            EXPECT_EQ(glyph_cell(s, cx, cy, 15), question);
        }

    // The operators between them, white, the sign each code stands for.
    const std::vector<int> operand = ints(r.dump["OPERAND"]);
    ASSERT_EQ(operand.size(), 12u);
    const std::vector<std::string>* signs[] = {&kGlyphPlus, &kGlyphMinus, &kGlyphTimes};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("operator " + std::to_string(k) + ", code " + std::to_string(operand[k]));
        ASSERT_GE(operand[k], 0);
        ASSERT_LE(operand[k], 2);
        const int x = k < 6 ? 85 + 110 * (k / 2) : 140 + 110 * ((k - 6) % 2);
        const int y = k < 6 ? 70 + 60 * (k % 2) : 40 + 60 * ((k - 6) / 2);
        EXPECT_EQ(glyph_cell(s, x, y, 15), *signs[operand[k]]) << "at " << x << ", " << y;
    }

    // The two rules, light cyan.
    EXPECT_EQ(s.count(50, 200, 380, 200, 11), 331);
    EXPECT_EQ(s.count(380, 30, 380, 199, 11), 170);
    EXPECT_EQ(s.at(49, 200), 0);
    EXPECT_EQ(s.at(380, 29), 0);

    // The border values, light cyan, centred: the column values under the
    // grid, the row values right of it. A digit looks the same wherever it
    // stands and unlike any other digit; a minus is the minus sign.
    const std::vector<int> result = ints(r.dump["EQUIRESULT"]);
    ASSERT_EQ(result.size(), 6u);
    std::map<char, std::vector<std::string>> digits;
    for (int i = 0; i < 6; ++i) {
        const std::string text = std::to_string(result[i]);
        SCOPED_TRACE("border value " + std::to_string(i) + ": " + text);
        const int cx = i < 3 ? 85 + 110 * i : 425, cy = i < 3 ? 220 : 40 + 60 * (i - 3);
        const int first = cx - 4 * static_cast<int>(text.size()), last = first + 8 * static_cast<int>(text.size()) - 1;
        EXPECT_EQ(s.count(first - 8, cy - 6, first - 1, cy + 5, 11), 0) << "left of the value";
        EXPECT_EQ(s.count(last + 1, cy - 6, last + 8, cy + 5, 11), 0) << "right of the value";
        for (size_t at = 0; at < text.size(); ++at) {
            const std::vector<std::string> cell = glyph_cell(s, first + 8 * static_cast<int>(at) + 4, cy, 11);
            if (text[at] == '-') {
                EXPECT_EQ(cell, kGlyphMinus);
                continue;
            }
            EXPECT_NE(cell, std::vector<std::string>(8, "........")) << "digit " << text[at];
            if (digits.count(text[at])) {
                EXPECT_EQ(cell, digits[text[at]]) << "digit " << text[at];
            } else {
                for (const auto& [other, seen] : digits) EXPECT_NE(cell, seen) << text[at] << " and " << other;
                digits[text[at]] = cell;
            }
        }
    }

    // The clock panel: a light grey frame, "Time" and the clock in their cells.
    EXPECT_EQ(s.count(56, 318, 176, 318, 7) + s.count(56, 340, 176, 340, 7), 2 * 121);
    EXPECT_EQ(s.count(56, 319, 56, 339, 7) + s.count(176, 319, 176, 339, 7), 2 * 21);
    for (int cell = 0; cell < 4; ++cell) EXPECT_GT(s.count(72 + 8 * cell, 322, 79 + 8 * cell, 335, 7), 3) << "Time";
    EXPECT_EQ(s.count(104, 322, 127, 335, 7), 0);
    for (int cell = 0; cell < 5; ++cell) EXPECT_GT(s.count(128 + 8 * cell, 322, 135 + 8 * cell, 335, 7), 1) << "00:0x";

    // Help, Check, Quit and Calculator, raised, with black labels.
    const struct {
        int x1, y1, x2, y2;
    } buttons[] = {{370, 325, 450, 345}, {460, 325, 540, 345}, {550, 325, 630, 345}, {260, 325, 360, 345}};
    for (const auto& b : buttons) {
        SCOPED_TRACE("button at " + std::to_string(b.x1) + "," + std::to_string(b.y1));
        for (const PixelColour& p : raised_button_pixels(b.x1, b.y1, b.x2, b.y2))
            EXPECT_EQ(s.at(p.x, p.y), p.colour) << p.x << "," << p.y;
        EXPECT_GT(s.count(b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3, 1), 20) << "a black label";
    }
    EXPECT_EQ(message_pixels(s), 0) << "no message box";
}

TEST(RunnerEqual6, AGameSolvedWithThePadIsRecordedInColumnTwo) {
    const Dealt dealt = deal();
    const std::string script = solving_script(dealt) + "dump solved.json\n" + kCheck +
                               "wait 300\nshot correct.png\ndump correct.json\n" + name_entry_script("Eve", 4500);
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json solved = r.json("solved.json");
    EXPECT_EQ(ints(solved["EQUIDATA"]), dealt.solution);
    EXPECT_GT(message_pixels(r.picture("correct.png")), 20) << "Correct !!";

    // The clock stands still from the successful check on, through the blink.
    const nlohmann::json at_check = r.json("correct.json");
    const int16_t time =
        static_cast<int16_t>(100 * at_check["Bonus_time_min"].get<int>() + at_check["Bonus_time_sec"].get<int>());
    EXPECT_GE(time, 100 * solved["Bonus_time_min"].get<int>() + solved["Bonus_time_sec"].get<int>());
    EXPECT_GT(time, 0);
    // Equal 6's column, the clock when Check was pressed.
    expect_only_entry(r.game_file("QBX.SAV"), 2, "Eve", time);
    EXPECT_EQ(r.dump["Game"], 0);
}

TEST(RunnerEqual6, EscapeOnARightGridCountsAsSolved) {
    const Dealt dealt = deal();
    const std::string script =
        solving_script(dealt) + "key Esc\nwait 300\nshot correct.png\n" + name_entry_script("Al", 4500);
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(message_pixels(r.picture("correct.png")), 20) << "Correct !!";
    expect_first_place(r.game_file("QBX.SAV"), 2, "Al");
}

TEST(RunnerEqual6, ThePadTakesDigitsDeletesAndPutsBackThePreviousValue) {
    const std::string script = kStart + "shot start.png\n" +
        // Three digits above 100 show and store 100; a fourth is ignored.
        open_square(0) + keys("1234") + key("Enter") + by_keys(1, 999) +
        // Delete drops a digit, then cancels on 0: the square is empty again.
        open_square(2) + keys("47") + key("Backspace") + "dump deleted.json\n" + key("Delete") + key("Delete") +
        // Delete first cancels at once; Enter first stores the 0 shown.
        open_square(3) + key("Delete") + open_square(4) + key("Enter") +
        // Escape puts back what the square held.
        open_square(0) + keys("5") + "dump typed.json\n" + key("Esc") +
        // The pad's buttons, while the squares and the hidden buttons' places do nothing.
        open_square(6) + pad_digit(4) + pad_digit(7) + kPadDelete + "shot pad.png\n" + open_square(8) + kCheck +
        kQuit + kCalculator + kPadEnter + "wait 200\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(ints(r.json("deleted.json")["EQUIDATA"])[2], 4);
    EXPECT_EQ(ints(r.json("typed.json")["EQUIDATA"])[0], 5) << "the pad writes the square as it goes";
    EXPECT_EQ(ints(r.dump["EQUIDATA"]), (std::vector<int>{100, 100, -1, -1, 0, -1, 4, -1, -1}));
    EXPECT_EQ(r.dump["Game"], 2);

    const Picture start = r.picture("start.png");
    EXPECT_EQ(square(r.shot, 0), square(r.shot, 1)) << "both show 100";
    EXPECT_NE(square(r.shot, 0), square(start, 0));
    for (int k : {2, 3, 5, 7, 8}) EXPECT_EQ(square(r.shot, k), square(start, k)) << "square " << k << " shows ?";

    // While open: the square is framed in yellow and the puzzle's buttons are gone.
    const Picture pad = r.picture("pad.png");
    EXPECT_GT(pad.count(266, 27, 344, 53, 14), 200) << "square 6's highlight";
    EXPECT_EQ(pad.count(260, 325, 630, 346, 7), 0);
    EXPECT_GT(pad.count(476, 27, 604, 183, 6), 500) << "the pad's frame";
    // Closed: the screen is as at the start but for the squares' contents.
    EXPECT_EQ(r.shot.count(476, 27, 604, 185, 0), 129 * 159);
    EXPECT_EQ(differing(r.shot, start, true), 0);
}

TEST(RunnerEqual6, HelpOpensFromThePlayAndFromTheHiddenButtonUnderThePad) {
    const std::string script = kStart + "shot start.png\n" + keys("h") + "shot play_help.png\n" + key("Esc") +
                               "shot closed.png\n" + open_square(0) + keys("5") + click(410, 335) +
                               "shot pad_help.png\n" + keys("3") + "shot pad.png\n" + key("Enter");
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    // The panel's inside is white.
    EXPECT_GT(r.picture("play_help.png").count(124, 49, 516, 241, 15), 50000);
    EXPECT_GT(r.picture("pad_help.png").count(124, 49, 516, 241, 15), 50000);
    EXPECT_EQ(differing(r.picture("closed.png"), r.picture("start.png")), 0) << "Esc closed help, not the game";
    const Picture pad = r.picture("pad.png");
    EXPECT_GT(pad.count(476, 27, 604, 183, 6), 500) << "the pad is open again";
    EXPECT_GT(pad.count(372, 327, 448, 343, 1), 0) << "the pressed place now shows Help's label";
    EXPECT_EQ(ints(r.dump["EQUIDATA"])[0], 5) << "the key that closed the page typed nothing";
    EXPECT_EQ(r.dump["Game"], 2);
}

// Whatever closes the pad's help page leaves the pad as it was: the number
// typed so far stays, the pad stays open, and typing goes on.
TEST(RunnerEqual6, WhatClosesThePadsHelpPageDoesNothingToThePad) {
    const struct {
        const char* name;
        std::string closing;
    } cases[] = {
        {"Enter", key("Enter")},
        {"Esc", key("Esc")},
        {"a digit", keys("2")},
        {"a click over the pad's 1", click(500, 105)},
    };
    for (const auto& c : cases) {
        const std::string script = kStart + open_square(0) + keys("4") + click(410, 335) + c.closing +
                                   "dump closed.json\n" + keys("7") + key("Enter");
        const ScriptResult r = run_script(ScriptRun{script, kWhen});
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(ints(r.json("closed.json")["EQUIDATA"])[0], 4) << c.name;
        EXPECT_EQ(ints(r.dump["EQUIDATA"])[0], 47) << c.name;
    }
}

TEST(RunnerEqual6, OnlyThePressInsideASquareOpensThePad) {
    // Square 5 is column 1, row 2: (160, 150) to (230, 170).
    const std::string script = kStart + "shot start.png\n" + click(160, 160) + click(195, 150) + click(140, 100) +
                               keys("3") + "shot missed.png\n" + click(161, 151) + keys("3") + key("Enter");
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(differing(r.picture("missed.png"), r.picture("start.png")), 0);
    std::vector<int> want(9, -1);
    want[5] = 3;
    EXPECT_EQ(ints(r.dump["EQUIDATA"]), want);
}

TEST(RunnerEqual6, TheCalculatorComputesAndRestoresTheScreen) {
    const std::string script = kStart + "shot before.png\n" + kCalculator + keys("10/4=") + "dump quarter.json\n" +
        keys("x=") + "dump squared.json\nshot open.png\n" +
        // Its own buttons: 7 + 5 = gives 12.0.
        click(480, 95) + click(600, 95) + click(520, 125) + click(560, 185) + "dump clicked.json\n" +
        // -1.0 / 3 shows -0.3 with the minus left of the 0.
        keys("0-1=/3=") + "dump negative.json\nshot negative.png\n" + key("Esc") + "shot closed.png\n" +
        // Opened again by a key, it starts from 0; OFF closes it too.
        keys("c") + "dump reopened.json\n" + click(475, 66) + "wait 200\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(r.json("quarter.json")["entry"], 25);
    EXPECT_EQ(r.json("squared.json")["entry"], 62);
    EXPECT_EQ(r.json("clicked.json")["entry"], 120);
    EXPECT_EQ(r.json("negative.json")["entry"], -3);
    EXPECT_EQ(r.json("reopened.json")["entry"], 0);
    EXPECT_EQ(r.json("reopened.json")["result"], 0);

    const Picture before = r.picture("before.png"), open = r.picture("open.png");
    EXPECT_GT(differing(open, before), 1000);
    EXPECT_GT(open.count(496, 57, 619, 75, 1), 10) << "the value in black on the white display";
    EXPECT_EQ(open.count(260, 325, 630, 346, 7), 0) << "the puzzle's buttons are hidden";
    // The separate minus sign sits in the cell left of the whole part.
    EXPECT_EQ(open.count(574, 57, 580, 75, 1), 0) << "6.2";
    EXPECT_GT(r.picture("negative.png").count(574, 57, 580, 75, 1), 0) << "-0.3";

    EXPECT_EQ(differing(r.picture("closed.png"), before), 0);
    EXPECT_EQ(differing(r.shot, before), 0);
    EXPECT_EQ(r.dump["Game"], 2);
}

TEST(RunnerEqual6, AWrongCheckGoesOnAndQuitShowsTheSolutionRecordingNothing) {
    const Dealt dealt = deal();
    const std::string script = kStart + by_keys(0, dealt.solution[0] == 7 ? 8 : 7) + kCheck +
                               "wait 300\nshot wrong.png\nwait 2000\n" + keys("x") +
                               "dump after_check.json\nshot after_check.png\n" + kQuit + "wait 300\nshot gave_up.png\ndump gave_up.json\n"
                               "wait 1000\n" + click(320, 200) + "wait 1000\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_GT(message_pixels(r.picture("wrong.png")), 20) << "Numbers are not correct";
    const nlohmann::json after_check = r.json("after_check.json");
    EXPECT_EQ(after_check["Game"], 2);
    EXPECT_EQ(ints(after_check["EQUIDATA"])[0], dealt.solution[0] == 7 ? 8 : 7);
    EXPECT_GT(after_check["Bonus_time_sec"].get<int>(), 2) << "the clock ran during the wait";
    EXPECT_EQ(message_pixels(r.picture("after_check.png")), 0) << "the key ended the message";

    EXPECT_EQ(ints(r.json("gave_up.json")["EQUIDATA"]), dealt.solution);
    const Picture gave_up = r.picture("gave_up.png");
    EXPECT_GT(message_pixels(gave_up), 20) << "Click to continue...";
    const Picture empty = r.picture("after_check.png");  // square 8 still shows "?"
    for (int k = 0; k < 9; ++k) EXPECT_NE(square(gave_up, k), square(empty, 8)) << "square " << k;
    EXPECT_EQ(r.json("gave_up.json")["Game"], 2) << "waiting for the click";
    EXPECT_EQ(r.dump["Game"], 0);
    EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
}

}  // namespace
