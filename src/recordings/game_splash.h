// game_splash.h: the game's own splash picture, VORTELAN.PCX as the project
// draws it, compiled into the programs that replay recordings.
#pragma once

#include <cstddef>

extern const unsigned char kGameSplash[];
extern const size_t kGameSplash_size;
