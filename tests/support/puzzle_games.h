// puzzle_games.h: scripts that play Equals 6 and Tri 7 from start-up to
// "Check" on the solved board, as slide5_game.h does for Slide 5. Each is
// the menu's click (the *_start script) followed by the solve of the board
// the game deals for `options` (they must fix the time), which a first run
// reads from the state dump. "" when that run fails. `before`, when given,
// is played first: earlier games, ending at the menu.
#pragma once

#include <string>
#include <vector>

#include "support/runner.h"

std::string equal6_start_script();
std::string tri7_start_script();
// The place of Equals 6's square k of the dealt solution (EQUISTORE[k]).
void equal6_square_at(int k, int* x, int* y);
std::string equal6_solved_script(const std::vector<std::string>& options, const std::string& before = "");
std::string tri7_solved_script(const std::vector<std::string>& options, const std::string& before = "");
