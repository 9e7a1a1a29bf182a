// poll.h: inside the PC, every look at the outside world goes through here,
// so that input is taken in order and one button change at a time.
#pragma once

#include "host.h"

void pc_poll(HostPoll kind);

// Mouse driver state that the poll moves.
void mouse_apply_move(int x, int y);
void mouse_apply_button(int button, bool down);
