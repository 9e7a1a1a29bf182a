// help.cpp: placeholder until the help pages land.
#include "shell/game.h"

void Help(int16_t) {}
