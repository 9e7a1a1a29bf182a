// keys.h: the keyboard as the PC's getkey saw it, from Windows' virtual
// keys, as the desktop game maps SDL's. Printable characters come from
// WM_CHAR, so the player's layout decides them; control and extended keys
// come from key presses, as 256 + the PC scan code.
#pragma once

#include <cstdint>

#include "hosts/common/input/window_policy.h"

// What a key press means to the host itself, by the window hosts' rule.
HostKey win32_host_key(unsigned virtual_key, bool alt);

// The getkey code of a control or extended key, or 0 when the key is none
// (printable keys arrive as characters instead). The keypad without Num
// Lock already comes as the cursor block's virtual keys.
int win32_game_key(unsigned virtual_key);

// The code page 437 code of a typed UTF-16 character, or 0 for none (control
// characters and characters the PC set lacks).
int win32_game_char(char32_t character);
