// tri7.h: the puzzle's play loop, run from the menu for one whole game.
#pragma once

void Tri_7();
