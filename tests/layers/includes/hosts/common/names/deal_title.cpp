// deal_title.cpp: the one host file that reads the table of puzzles. Never built.
#include "hosts/common/names/deal_title.h"

#include "puzzles/puzzles.h"
