// game.h: the program's shell: start-up, the opening menu, help, farewell.
#pragma once

#include <cstdint>

#include "shell/farewell_note.h"  // a host's own words on the farewell

int game_main();        // start-up, the menu, the farewell
void Game_init();
void Opening_menu();
void Quit_game();
void Help(int16_t page);
