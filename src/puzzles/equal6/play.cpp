// play.cpp: placeholder until the puzzle lands.
#include "puzzles/equal6/equal6.h"

void Equal_6() {}
