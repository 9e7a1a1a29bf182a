// poll.h: inside the PC, every look at the outside world goes through here,
// so that input reaches the game in order and where it happened.
#pragma once

#include "host.h"

// What a poll looks at. The game reads the pointer's position and the mouse
// buttons in separate polls, so each takes only its own kind of input.
enum class PcPoll {
    Position,  // the driver's position read: takes pointer moves
    Buttons,   // the driver's button read: takes one button change
    Keyboard,  // kbhit, getch
    Clock,     // the time of day
};

void pc_poll(PcPoll kind);

// What the host would be told about sleeping at a poll of this kind now.
HostWait pc_wait_for(PcPoll kind);
// The runtime's delay: the game does something of its own, so it has not
// settled, and a long one is a pause for the mouse (see poll.cpp).
void pc_delay(uint32_t ms);
// The game read the time of day at `now`, `millisecond` into its second.
void pc_clock_read(uint32_t now, int millisecond);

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
