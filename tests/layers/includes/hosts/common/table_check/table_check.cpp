// table_check.cpp: asks the game whether a table loads, and nothing more. Never built.
#include "scores/hi_score.h"
#include "puzzles/puzzles.h"  // fault
