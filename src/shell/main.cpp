// main.cpp: the game's entry; each host's own main calls it.
#include "shell/game.h"

int game_main() {
    Game_init();
    Opening_menu();
    Quit_game();
    return 0;
}
