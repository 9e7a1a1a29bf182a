// equal6.h: the puzzle's play loop, run from the menu for one whole game.
#pragma once

void Equal_6();
