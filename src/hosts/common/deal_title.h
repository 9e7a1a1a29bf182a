// deal_title.h: how every host names a puzzle and a deal (puzzles/deal.h):
// "Slide 5 deal 3F9A-C21B-77E0", and the puzzles as --puzzle takes them, all
// read from the game's table of puzzles (puzzles/puzzles.h).
#pragma once

#include <string>

// The name of the puzzle whose Game value is `game` (as on its menu button);
// "?" for none.
const char* puzzle_title(long game);
std::string deal_title(long game, const std::string& code);
// The Game value of the puzzle a command line's word names; 0 for any other word.
int puzzle_of_word(const std::string& word);
// Every puzzle's word, for a message: "slide5, equal6 or tri7".
std::string puzzle_words();
