// targets_test.cpp: what each screen offers a keyboard pointer (ui/targets.h,
// each puzzle's row): every target is pressed where the game's own hit test
// finds that very thing, and each has a name of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/host.h"
#include "puzzles/equal6/squares.h"
#include "puzzles/puzzles.h"
#include "puzzles/tri7/find.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/shared.h"
#include "ui/targets.h"

namespace {

// A screen, and the buttons of the table it tests (the table holds every
// screen's buttons, and those of different screens overlap).
struct Screen {
    // Also the first word of each target name on this screen, as in "menu quit".
    const char* what;
    ClickScreen screen;
    // The three puzzles share ClickScreen::Puzzle, so this number tells them apart; 0 is the menu.
    int16_t game;
    std::set<int> buttons;
};

// Both ends are included, so span(3, 5) holds 3, 4 and 5; a first above the last gives an empty
// set.
std::set<int> span(int first, int last) {
    std::set<int> out;
    for (int i = first; i <= last; ++i) out.insert(i);
    return out;
}

// The pad and the calculator carry game 2, but have their own ClickScreen, so the board's squares
// are not looked for on them. The help page lists no buttons of the table, yet it must still offer
// targets.
const Screen kScreens[] = {
    {"menu", ClickScreen::Menu, 0, span(kButtonInstructions, kButtonTri7)},
    {"slide5", ClickScreen::Puzzle, 1,
     [] {
         // The span takes in the arrows of all four directions, whose numbers follow one another;
         // the three common buttons lie outside it.
         std::set<int> b = span(kButtonRowLeft, kButtonLastArrow);
         b.insert({kButtonHelp, kButtonCheck, kButtonQuit});
         return b;
     }()},
    {"equal6", ClickScreen::Puzzle, 2, {kButtonHelp, kButtonCheck, kButtonQuit, kButtonCalculator}},
    {"tri7", ClickScreen::Puzzle, 3, {kButtonHelp, kButtonCheck, kButtonQuit}},
    {"pad", ClickScreen::Pad, 2, span(kButtonPadDigit, kButtonPadEnter)},
    {"calculator", ClickScreen::Calculator, 2, span(kButtonCalcDigit, kButtonCalcOff)},
    {"help", ClickScreen::HelpPage, 1, {}},
};

// What the game's hit tests find at (x, y) on `screen`: every button of
// it whose box holds the point, the square and the triangle there.
struct Hits {
    // A list rather than one number, so that two boxes overlapping at a point show up as two hits.
    std::vector<int> buttons;
    // -1 means none, because 0 is a real square and a real triangle.
    int square = -1, triangle = -1;
};

Hits hits_at(const Screen& screen, int x, int y) {
    Hits hits;
    for (const int i : screen.buttons) {
        const int16_t* b = Button[i];
        // An entry still zeroed from SetUp has no box. Without this test it would count as a hit
        // at the point 0, 0.
        if (b[0] == 0 && b[2] == 0) continue;
        // A box is left, top, right, bottom, and its edges belong to it.
        if (x >= b[0] && x <= b[2] && y >= b[1] && y <= b[3]) hits.buttons.push_back(i);
    }
    const bool board = screen.screen == ClickScreen::Puzzle;
    if (board && screen.game == 2) hits.square = square_at(static_cast<int16_t>(x), static_cast<int16_t>(y));
    // Find_tri takes no arguments and reads the point from these two globals, so they must be set
    // before it is called. square_at is given the point directly.
    mse_xin = static_cast<int16_t>(x);
    mse_yin = static_cast<int16_t>(y);
    if (board && screen.game == 3) hits.triangle = Find_tri();
    return hits;
}

// Game and the wait must both be in place when screen_targets is called, as it is told neither.
// The wait needs a name: an unnamed object would end at its own semicolon, before the call. Game
// keeps its value after the return, until the next call or TearDown.
HostTargets targets_of(const Screen& screen) {
    Game = screen.game;
    const ClickWait wait(screen.screen);
    return screen_targets();
}

class Targets : public ::testing::Test {
protected:
    // The table is zeroed first so that entries Button_data does not fill keep the zeros by which
    // hits_at passes over them.
    void SetUp() override {
        std::memset(Button, 0, sizeof Button);
        Button_data();
    }
    void TearDown() override { Game = 0; }
};

// The result points into the list it was given, so the caller must keep that list alive while
// using it. It is null when no target has the name.
const HostTarget* named(const HostTargets& targets, const std::string& name) {
    for (const HostTarget& t : targets.targets)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace

TEST_F(Targets, OutsideAWaitForAClickThereAreNone) {
    Game = 1;
    EXPECT_TRUE(screen_targets().targets.empty());
    {
        // The wait lasts as long as this block, so the targets appear inside it and are gone again
        // after the brace.
        const ClickWait wait(ClickScreen::Puzzle);
        EXPECT_FALSE(screen_targets().targets.empty());
    }
    EXPECT_TRUE(screen_targets().targets.empty());
}

TEST_F(Targets, EachTargetIsInsideItsBoxNamedOnceAndInReadingOrder) {
    for (const Screen& screen : kScreens) {
        const HostTargets targets = targets_of(screen);
        ASSERT_FALSE(targets.targets.empty()) << screen.what;
        std::set<std::string> names;
        for (size_t i = 0; i < targets.targets.size(); ++i) {
            const HostTarget& t = targets.targets[i];
            // insert reports false for a name already in the set, and the set starts anew for each
            // screen.
            EXPECT_TRUE(names.insert(t.name).second) << screen.what << ": " << t.name << " twice";
            // rfind from position 0 can match at the start alone, so this asks whether the name
            // begins with the screen's word and a space.
            EXPECT_EQ(t.name.rfind(std::string(screen.what) + " ", 0), 0u) << t.name;
            EXPECT_TRUE(t.x >= t.x1 && t.x <= t.x2 && t.y >= t.y1 && t.y <= t.y2) << t.name;
            EXPECT_TRUE(t.x1 >= 0 && t.x2 < kScreenWidth && t.y1 >= 0 && t.y2 < kScreenHeight) << t.name;
            if (i > 0) {
                const HostTarget& before = targets.targets[i - 1];
                // Reading order goes by the top edge, then by the left edge among targets with the
                // same top: a box at y 10, x 200 comes before one at y 20, x 5.
                EXPECT_TRUE(before.y1 < t.y1 || (before.y1 == t.y1 && before.x1 <= t.x1))
                    << before.name << " before " << t.name;
            }
        }
    }
}

// A target's press lands on exactly one thing of its screen, and on the
// right one: the button of the table, the square, the triangle.
TEST_F(Targets, EachIsPressedWhereTheGamesOwnHitTestFindsIt) {
    struct Case {
        const char* screen;
        const char* name;
        int button, square, triangle;
    };
    // Squares are numbered down the columns from 0, so row 1 column 2 is 3 and row 3 column 3 is
    // 8. Triangles are numbered from the bottom row up: row r holds 2r - 1 of them and starts at
    // 49 - r * r. Row 7 runs from 0 to 12, row 4 starts at 33, so its fourth is 36, and the single
    // one of row 1 is 48.
    const Case cases[] = {
        {"menu", "menu slide5", kButtonSlide5, -1, -1},
        {"menu", "menu equal6", kButtonEquals6, -1, -1},
        {"menu", "menu tri7", kButtonTri7, -1, -1},
        {"menu", "menu instructions", kButtonInstructions, -1, -1},
        {"menu", "menu quit", kButtonMenuQuit, -1, -1},
        {"slide5", "slide5 help", kButtonHelp, -1, -1},
        {"slide5", "slide5 check", kButtonCheck, -1, -1},
        {"slide5", "slide5 quit", kButtonQuit, -1, -1},
        {"slide5", "slide5 row 1 left", kButtonRowLeft, -1, -1},
        {"slide5", "slide5 row 2 left", kButtonRowLeft + 1, -1, -1},
        {"slide5", "slide5 row 5 right", kButtonRowRight + 4, -1, -1},
        {"slide5", "slide5 column 1 up", kButtonColumnUp, -1, -1},
        {"slide5", "slide5 column 5 down", kButtonColumnDown + 4, -1, -1},
        {"equal6", "equal6 calculator", kButtonCalculator, -1, -1},
        {"equal6", "equal6 check", kButtonCheck, -1, -1},
        {"equal6", "equal6 row 1 column 1", -1, 0, -1},
        {"equal6", "equal6 row 3 column 1", -1, 2, -1},
        {"equal6", "equal6 row 1 column 2", -1, 3, -1},
        {"equal6", "equal6 row 3 column 3", -1, 8, -1},
        {"tri7", "tri7 quit", kButtonQuit, -1, -1},
        {"tri7", "tri7 row 1 triangle 1", -1, -1, 48},
        {"tri7", "tri7 row 2 triangle 2", -1, -1, 46},
        {"tri7", "tri7 row 7 triangle 1", -1, -1, 0},
        {"tri7", "tri7 row 7 triangle 13", -1, -1, 12},
        {"tri7", "tri7 row 4 triangle 4", -1, -1, 36},
        {"pad", "pad 0", kButtonPadDigit, -1, -1},
        {"pad", "pad 9", kButtonPadDigit + 9, -1, -1},
        {"pad", "pad delete", kButtonPadDelete, -1, -1},
        {"pad", "pad enter", kButtonPadEnter, -1, -1},
        {"calculator", "calculator 0", kButtonCalcDigit, -1, -1},
        {"calculator", "calculator 7", kButtonCalcDigit + 7, -1, -1},
        {"calculator", "calculator back", kButtonCalcBack, -1, -1},
        {"calculator", "calculator divide", kButtonCalcDivide, -1, -1},
        {"calculator", "calculator equals", kButtonCalcEquals, -1, -1},
        {"calculator", "calculator off", kButtonCalcOff, -1, -1},
    };
    for (const Case& c : cases) {
        const Screen* screen = nullptr;
        for (const Screen& s : kScreens)
            if (std::string(s.what) == c.screen) screen = &s;
        // These two checks stop the test on a null pointer, since the lines after them read
        // through it.
        ASSERT_NE(screen, nullptr);
        // Kept in a variable because target points into it until the end of the loop body.
        const HostTargets targets = targets_of(*screen);
        const HostTarget* target = named(targets, c.name);
        ASSERT_NE(target, nullptr) << c.name;
        const Hits hits = hits_at(*screen, target->x, target->y);
        // Exactly the one thing: no button where a square or triangle is meant.
        EXPECT_EQ(hits.buttons, c.button >= 0 ? std::vector<int>{c.button} : std::vector<int>{}) << c.name;
        // Compared in the button cases too, where -1 shows that the press does not also land on a
        // piece of the board.
        EXPECT_EQ(hits.square, c.square) << c.name;
        EXPECT_EQ(hits.triangle, c.triangle) << c.name;
    }
}

// Every target of a puzzle's board, not only the cases above: each of the
// 20 arrows, 9 squares and 49 triangles is its own.
TEST_F(Targets, EveryPieceOfEveryBoardIsPressedOnItself) {
    struct Board {
        const char* screen;
        // Besides being the expected total, this picks which kind of hit is counted below: 20 for
        // arrows, 9 for squares, 49 for triangles.
        int pieces;
    };
    const Board boards[] = {{"slide5", 20}, {"equal6", 9}, {"tri7", 49}};
    for (const Board& board : boards) {
        const Screen* screen = nullptr;
        for (const Screen& s : kScreens)
            if (std::string(s.what) == board.screen) screen = &s;
        const HostTargets targets = targets_of(*screen);
        // A set counts a piece once however many targets land on it, so the total is reached when
        // every piece has a target of its own.
        std::set<int> pressed;
        for (const HostTarget& t : targets.targets) {
            const Hits hits = hits_at(*screen, t.x, t.y);
            // A press on two overlapping boxes does not count, nor does one on Help, Check or
            // Quit, which are targets of the same screen but lie outside the range of arrows.
            if (board.pieces == 20 && hits.buttons.size() == 1 && hits.buttons[0] >= kButtonRowLeft &&
                hits.buttons[0] <= kButtonLastArrow)
                pressed.insert(hits.buttons[0]);
            if (board.pieces == 9 && hits.square >= 0) pressed.insert(hits.square);
            if (board.pieces == 49 && hits.triangle >= 0) pressed.insert(hits.triangle);
        }
        EXPECT_EQ(static_cast<int>(pressed.size()), board.pieces) << board.screen;
    }
}

// The keys a screen reads itself keep their meaning there.
TEST_F(Targets, TheKeysEachScreenReadsItself) {
    struct Case {
        const char* screen;
        bool enter, space, escape;
    };
    // Enter belongs to the pad and the calculator, Space to the board of Equal 6, and Escape to
    // all three; the other screens read none of them.
    const Case cases[] = {
        {"menu", false, false, false}, {"slide5", false, false, false}, {"equal6", false, true, true},
        {"tri7", false, false, false}, {"pad", true, false, true},      {"calculator", true, false, true},
        {"help", false, false, false},
    };
    for (const Case& c : cases) {
        for (const Screen& s : kScreens) {
            if (std::string(s.what) != c.screen) continue;
            const HostTargets targets = targets_of(s);
            EXPECT_EQ(targets.reads_enter, c.enter) << c.screen;
            EXPECT_EQ(targets.reads_space, c.space) << c.screen;
            EXPECT_EQ(targets.reads_escape, c.escape) << c.screen;
        }
    }
}

// Every puzzle of the table brings its own targets.
TEST_F(Targets, EveryPuzzleOfTheTableListsItsScreen) {
    for (const Puzzle& puzzle : kPuzzles) {
        ASSERT_NE(puzzle.targets, nullptr) << puzzle.word;
        HostTargets targets;
        // Called straight from the row, with no wait begun and Game left at 0, so the word passed
        // in is what the names must start with. The list starts empty for each puzzle, which keeps
        // one puzzle's targets from passing for another's.
        puzzle.targets(puzzle.word, &targets);
        ASSERT_NE(named(targets, std::string(puzzle.word) + " check"), nullptr) << puzzle.word;
        for (const HostTarget& t : targets.targets) EXPECT_EQ(t.name.rfind(puzzle.word, 0), 0u) << t.name;
    }
}
