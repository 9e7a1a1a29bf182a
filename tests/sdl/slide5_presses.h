// slide5_presses.h: a Slide 5 solve pressed into the window in one go, and
// the presses a recording has taken so far, for the window tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "xsession.h"

// Every arrow pressed at once, as quick hands would: the window keeps the
// presses in order and the game takes each when it looks. False when an
// arrow is off the window or xdotool failed.
bool press_slide5_arrows(const Game& game, const std::vector<int>& arrows);

// The left-button releases in the recording at `path` so far.
size_t left_releases_in(const std::string& path);
