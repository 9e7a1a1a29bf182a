// window_play.h: the Windows game (quibbex.exe under wine) in a window on
// a virtual X server, played as a player plays it, for the tests of
// tests/windows. QBX_WINDOWS_GAME names quibbex.exe and QBX_WINE_RUN the
// launcher; the suite (scripts/suites/30-windows) sets them.
#pragma once

#include <string>
#include <vector>

#include "support/pixels.h"
#include "xsession.h"

constexpr int kMenuSlide5X = 160, kMenuSlide5Y = 132;
constexpr int kMenuQuitX = 575, kMenuQuitY = 333;
constexpr int kSlide5QuitX = 590, kSlide5QuitY = 335;
constexpr int kSlide5CheckX = 500, kSlide5CheckY = 335;

// A variable of the suite's, "" when unset.
std::string windows_env(const char* name);

// The Windows game through the launcher, with these arguments.
GameRun windows_game(std::vector<std::string> args);

void pause_ms(int ms);
bool shows_slide5(const Picture& p);
bool shows_menu(const Picture& p);

// The screen as F12 writes it.
Picture screen_of(const Game& game);

// From the menu: Slide 5 solved by clicks, checked, and the name entered;
// `recording` is the game's --record file, from which the board is learnt.
void solve_slide5(Game& game, const std::string& recording, const std::string& name);
