// tri7.h: the puzzle's play loop, run from the menu for one whole game,
// and its board as a deal is coded (puzzles/deal.h).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

void Tri_7();
// The board now dealt: for each triangle 0..48: corner[0], corner[1], corner[2], turns.
void tri7_board(std::vector<int32_t>* numbers);
// What its screen takes a click on: its Help, Check and Quit and the 49 triangles.
void tri7_targets(const char* word, HostTargets* out);
