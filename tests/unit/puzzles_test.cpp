// puzzles_test.cpp: the table of puzzles: each row as the game names, plays
// and deals it, found again by its number, its button and its word, and
// nothing found for what names no puzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/equal6/equal6.h"
#include "puzzles/puzzles.h"
#include "puzzles/slide5/slide5.h"
#include "puzzles/tri7/tri7.h"
#include "ui/buttons.h"

namespace {

TEST(Puzzles, EachRowIsThePuzzleTheMenuPlaysAndFindsItselfAgain) {
    const struct {
        int16_t game;
        const char* name;
        const char* title;
        const char* word;
        int16_t button;
        void (*play)();
        size_t numbers;  // in its deal
    } cases[] = {
        {1, "Slide 5", "Slide 5", "slide5", kButtonSlide5, Slide_5, 2 * 25},
        {2, "Equals 6", "Equal 6", "equal6", kButtonEquals6, Equal_6, 12 + 9},
        {3, "Tri 7", "Tri 7", "tri7", kButtonTri7, Tri_7, 49 * 4},
    };
    ASSERT_EQ(kPuzzleCount, 3);
    for (int i = 0; i < kPuzzleCount; ++i) {
        const auto& c = cases[i];
        const Puzzle& row = kPuzzles[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.game, c.game);
        EXPECT_STREQ(row.name, c.name);
        EXPECT_STREQ(row.title, c.title);
        EXPECT_STREQ(row.word, c.word);
        EXPECT_EQ(row.button, c.button);
        EXPECT_EQ(row.play, c.play);
        std::vector<int32_t> numbers;
        row.board(&numbers);
        EXPECT_EQ(numbers.size(), c.numbers);

        EXPECT_EQ(puzzle_of_game(c.game), &row);
        EXPECT_EQ(puzzle_of_button(c.button), &row);
        EXPECT_EQ(puzzle_with_word(c.word), &row);
    }
}

TEST(Puzzles, WhatNamesNoPuzzleFindsNone) {
    // Game runs 1 to 3: 0 is the menu.
    EXPECT_EQ(puzzle_of_game(0), nullptr);
    EXPECT_NE(puzzle_of_game(1), nullptr);
    EXPECT_NE(puzzle_of_game(kPuzzleCount), nullptr);
    EXPECT_EQ(puzzle_of_game(kPuzzleCount + 1), nullptr);
    EXPECT_EQ(puzzle_of_game(-1), nullptr);
    EXPECT_EQ(puzzle_of_game(65536 + 1), nullptr);

    // The menu's other buttons, and every puzzle screen's, play none.
    for (const int16_t button : {kButtonHelp, kButtonCheck, kButtonQuit, kButtonCalculator, kButtonInstructions,
                                 kButtonMenuQuit, kButtonRowLeft})
        EXPECT_EQ(puzzle_of_button(button), nullptr) << button;

    // A word is taken as it is written: not its name, nor another case, nor a part.
    for (const char* word : {"", "Slide 5", "Slide5", "SLIDE5", "slide", "slide5 ", " equal6", "equals6", "tri7\n", "0",
                             "1"})
        EXPECT_EQ(puzzle_with_word(word), nullptr) << '"' << word << '"';
}

}  // namespace
