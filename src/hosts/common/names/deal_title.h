// deal_title.h: how every host names a puzzle and a deal (puzzles/deal.h):
// "Slide 5 deal 3F9A-C21B-77E0", and the puzzles as --puzzle takes them, all
// read from the game's table of puzzles (puzzles/puzzles.h).
#pragma once

#include <string>

#include "recordings/recording_fields.h"  // puzzle_of_word: slide5, equal6, tri7 as 1, 2, 3

// The name of the puzzle whose Game value is `game` (as on its menu button);
// "?" for none.
const char* puzzle_title(long game);
std::string deal_title(long game, const std::string& code);
// Every puzzle's word, for a message: "slide5, equal6 or tri7". The words
// themselves are read with puzzle_of_word (recordings/recording_fields.h),
// which this file hands the table's words to.
std::string puzzle_words();
