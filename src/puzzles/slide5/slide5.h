// slide5.h: the puzzle's play loop, run from the menu for one whole game,
// and its board as a deal is coded (puzzles/deal.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

void Slide_5();
// The board now dealt: N as dealt, then S (before scrambling), each column
// after column: N[0][0..4], N[1][0..4], ...
void slide5_board(std::vector<int32_t>* numbers);
// What its screen takes a click on: its Help, Check and Quit and the twenty arrows.
void slide5_targets(const char* word, HostTargets* out);
