// web_main.cpp: the game through main, the names through hosts/common. Never built.
#include "hosts/common/names/deal_title.h"
#include "shell/game.h"
#include "puzzles/puzzles.h"  // fault
#include "hosts/sdl/keys.h"  // fault
