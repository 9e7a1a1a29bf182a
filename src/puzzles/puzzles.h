// puzzles.h: the game's puzzles, one row each: its number, its names, the
// menu button that plays it, its play loop and what a deal of it is made of.
// The menu, the deals, the best times' name entry and, through
// hosts/common/names/deal_title.h, every host's names of puzzles and deals read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

struct Puzzle {
    int16_t game;       // Game while it runs, and its column of the best times (game - 1)
    const char* name;   // its menu button, its name entry and its deals: "Equals 6"
    const char* title;  // the title on its own screen: "Equal 6"
    const char* word;   // on command lines: "equal6"
    int16_t button;     // the menu button that plays it (ui/buttons.h)
    void (*play)();     // its play loop, run from the menu for one whole game
    void (*deal)();     // its generator, which the play loop deals with first: a new board into its globals
    // The numbers of the board now in its globals, in the order its deal's
    // code is taken of them (puzzles/deal.h).
    void (*board)(std::vector<int32_t>* numbers);
    // What its screen takes a click on while it waits for one, named after
    // `word`, and the keys it reads there itself (ui/targets.h).
    void (*targets)(const char* word, HostTargets* out);
};

inline constexpr int kPuzzleCount = 3;
extern const Puzzle kPuzzles[kPuzzleCount];

// The row of Game's value `game`, or of the menu button `button`, or of a
// command line's word; nullptr for none.
const Puzzle* puzzle_of_game(long game);
const Puzzle* puzzle_of_button(int16_t button);
const Puzzle* puzzle_with_word(const std::string& word);
