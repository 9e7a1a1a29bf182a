// terminal.h: the terminal the game was started from, when there is one. The
// final text console is printed there so that it stays after the program
// ends, and without a window a wait for a key reads the terminal.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

bool stdout_is_terminal();
bool stdin_is_terminal();

// The text console as terminal text: code page 437 as UTF-8 (the frame's
// box-drawing characters), colours as escape sequences (24-bit where the
// terminal says it has them, else the 16 standard ones), blinking kept.
// Rows after the last one in use are left out.
std::string console_as_terminal_text(const HostScreen& screen, bool true_colour);
void print_console_to_terminal(const HostScreen& screen);

// Waits up to timeout_ms for a key on the terminal (read unechoed, one byte
// a key); 0 when none came, -1 when the terminal is gone.
int terminal_wait_key(uint32_t timeout_ms);

// Puts the terminal back as it was; safe to call more than once.
void terminal_restore();
