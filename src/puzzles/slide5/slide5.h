// slide5.h: the puzzle's play loop, run from the menu for one whole game.
#pragma once

void Slide_5();
