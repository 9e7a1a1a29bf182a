// play.cpp: placeholder until the puzzle lands.
#include "puzzles/slide5/slide5.h"

void Slide_5() {}
