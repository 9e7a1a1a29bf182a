// deal_title.cpp: the one host file that reads the table of puzzles. Never built.
#include "hosts/common/deal_title.h"

#include "puzzles/puzzles.h"
