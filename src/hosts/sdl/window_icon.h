// window_icon.h: the game's icon for the window, drawn at build time with the
// game's own title font (tools/icon) and compiled into the game.
#pragma once

#include <cstdint>

extern const int kWindowIconSize;    // width and height
extern const uint32_t kWindowIcon[];  // kWindowIconSize rows of pixels 0x00RRGGBB
