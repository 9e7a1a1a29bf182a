// play.cpp: placeholder until the puzzle lands.
#include "puzzles/tri7/tri7.h"

void Tri_7() {}
