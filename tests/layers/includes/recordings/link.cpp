// link.cpp: below the game, which it never includes. Never built.
#include "recordings/link.h"
#include "puzzles/puzzles.h"  // fault
