// slide5_game.h: a script that plays Slide 5 from start-up to "Check" on the
// solved board, for tests that need the game to save a new best time.
#pragma once

#include <string>
#include <vector>

#include "support/runner.h"

// The board is the one the game deals for `options` (they must fix the
// time, e.g. {"--time", "1994-03-05T10:20:30"}): a first run reads it from
// the state dump. The script ends at "CORRECT !!"; the name entry follows
// 2000 ms later, so append e.g. "wait 2500\ntype \"Ada\"\nkey Enter\n".
// `before`, when given, is played first: earlier games, ending at the menu.
std::string slide5_solved_script(const std::vector<std::string>& options, const std::string& before = "");
// Its first part: from start-up to the menu's "Slide 5" and the board drawn.
std::string slide5_start_script();
