// main.cpp: quibbex, the desktop game.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "hosts/common/session/host_main.h"

int main(int argc, char** argv) {
    SDL_SetMainReady();
    return host_main(argc, argv);
}
