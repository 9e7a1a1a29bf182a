// web_saves.cpp: asks the game why a save kept nothing, and nothing more. Never built.
#include "scores/table_save.h"
#include "scores/hi_score.h"  // fault
