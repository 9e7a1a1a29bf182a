// deal_title.cpp: a file of that name in another host is not the one. Never built.
#include "puzzles/puzzles.h"  // fault
