// race.cpp: names puzzles through deal_title.h, never the table itself. Never built.
#include "hosts/common/names/deal_title.h"
#include "puzzles/puzzles.h"  // fault
#include "puzzles/deal.h"  // fault
