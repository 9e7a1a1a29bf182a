// splash_picture.h: the game's own splash, drawn with the PC's graphics.
#pragma once

#include "pcx_write.h"

inline constexpr int kSplashWidth = 400;
inline constexpr int kSplashHeight = 300;

// The name of the game and a motif of each puzzle, one bit a pixel.
Bitmap draw_splash();
