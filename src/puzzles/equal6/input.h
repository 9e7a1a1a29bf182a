// input.h: the press-wait of the Equal 6 screens, which also end on a key.
#pragma once

#include "ui/targets.h"

// Shows the pointer and polls, the clock running, until a key is waiting or
// a mouse button is down; hides the pointer. True when a key is waiting.
// `screen` is what the wait takes clicks on (ui/targets.h).
bool wait_key_or_press(ClickScreen screen);
void discard_keys();
