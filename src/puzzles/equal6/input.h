// input.h: the press-wait of the Equal 6 screens, which also end on a key.
#pragma once

// Shows the pointer and polls, the clock running, until a key is waiting or
// a mouse button is down; hides the pointer. True when a key is waiting.
bool wait_key_or_press();
void discard_keys();
