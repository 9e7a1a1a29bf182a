// shared.h: the globals every screen of the game shares.
#pragma once

#include <cstdint>

// 0 while the menu is shown; 1 Slide 5, 2 Equal 6, 3 Tri 7 while that puzzle runs.
extern int16_t Game;

// Screen-save buffers, allocated once at start-up and never freed.
inline constexpr uint32_t kScreenstoreBytes = 41418;  // exactly the help frame's region
inline constexpr uint32_t kScrnstrBytes = 5000;
extern unsigned char* Screenstore;
extern unsigned char* Scrnstr;
