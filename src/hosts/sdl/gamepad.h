// gamepad.h: SDL's game controllers, as the keyboard pointer's moves and
// presses (hosts/common/input/key_pointer.h): the directional pad and the left
// stick move, the south button presses, the east button is Escape where the
// game reads it. A controller plugged in during play is taken at once.
#pragma once

#include <SDL.h>

// SDL's controllers, opened as they come; false when SDL has none to give.
bool gamepad_start();
void gamepad_stop();
// Takes an event of a controller (one plugged in or out, a button, a
// stick); false for any other event.
bool gamepad_take(const SDL_Event& e);
// A controller is open: SDL must be polled for it, as the window system
// does not wake a wait for it.
bool gamepad_open();

// The pointer's action (kPad*) for a button going down, or 0 for one that
// has none.
int pad_action_of_button(int button);
// The pointer's action for a stick's axis at `value` (-32768..32767), once
// as it passes half way out; it moves again only once back inside a
// quarter. `held` keeps which way the axis was last pushed (-1, 0, 1).
int pad_action_of_axis(int axis, int value, int* held);
