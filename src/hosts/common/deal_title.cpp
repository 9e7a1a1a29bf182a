// deal_title.cpp: the puzzles' names as the hosts show and take them.
#include "hosts/common/deal_title.h"

namespace {

const char* const kTitle[3] = {"Slide 5", "Equals 6", "Tri 7"};

}  // namespace

const char* puzzle_title(long game) { return game >= 1 && game <= 3 ? kTitle[game - 1] : "?"; }

std::string deal_title(long game, const std::string& code) { return std::string(puzzle_title(game)) + " deal " + code; }
