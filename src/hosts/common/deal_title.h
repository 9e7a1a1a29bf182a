// deal_title.h: how every host names a puzzle and a deal (puzzles/deal.h):
// "Slide 5 deal 3F9A-C21B-77E0", and the puzzles as --puzzle takes them.
#pragma once

#include <string>

#include "recordings/recording_fields.h"  // puzzle_of_word: slide5, equal6, tri7 as 1, 2, 3

// "Slide 5", "Equals 6", "Tri 7" for the game's numbers 1 to 3; "?" else.
const char* puzzle_title(long game);
std::string deal_title(long game, const std::string& code);
