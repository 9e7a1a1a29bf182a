// keys.h: the keyboard as the PC's getkey saw it. Printable characters come
// from text input, so the player's layout decides them; the control and
// extended keys come from key presses, as 256 + the PC scan code.
//
// A keypad digit key means one thing at a time: the text it made, when the
// window system says Num Lock is on (the text comes with the key press),
// or else the cursor key. Num Lock as SDL keeps it is not asked, since it
// goes wrong when Num Lock was switched while the window was not looking.
#pragma once

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "hosts/common/input/window_policy.h"

// What a key press means to the host itself, by the window hosts' rule.
HostKey host_key_of(SDL_Keycode sym, Uint16 mod);

// The getkey code of a control or extended key (a keypad digit key as its
// cursor key), or 0 when the key is not one (printable keys arrive as text
// input instead).
int game_key_of(SDL_Keycode sym);

// The keypad's digit and decimal keys, and the text such a key makes
// ("2", "." or the locale's ",").
bool is_keypad_digit_key(SDL_Keycode sym);
bool is_keypad_digit_text(const std::string& utf8);

// The code page 437 codes of the characters of a text-input event;
// characters the PC set lacks are dropped.
std::vector<int> game_keys_of_text(const std::string& utf8);
