// poll.h: inside the PC, every look at the outside world goes through here,
// so that input is taken in order and one button change at a time.
#pragma once

#include "host.h"

void pc_poll(HostPoll kind);

// The player closed the window: the program is winding down (see host.h).
bool pc_closing();
// A poll for the mouse after the close ends the program.
void pc_end_if_closing();

// Forgets queued input and a close: a fresh machine, for the unit tests.
void pc_input_reset();
void keyboard_clear();

// Mouse driver state that the poll moves.
void mouse_apply_move(int x, int y);
void mouse_apply_button(int button, bool down);
