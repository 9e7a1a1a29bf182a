// equal6.h: the puzzle's play loop, run from the menu for one whole game,
// and its board as a deal is coded (puzzles/deal.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

void Equal_6();
// The board now dealt: OPERAND[0..11], then the hidden grid EQUISTORE[0..8].
void equal6_board(std::vector<int32_t>* numbers);
// What its screen takes a click on: its four buttons and nine squares; it reads Space and Escape itself.
void equal6_targets(const char* word, HostTargets* out);
