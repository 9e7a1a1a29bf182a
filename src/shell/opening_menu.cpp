// opening_menu.cpp: placeholder until the menu lands.
#include "shell/game.h"

void Opening_menu() {}
