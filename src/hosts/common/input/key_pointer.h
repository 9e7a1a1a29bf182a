// key_pointer.h: the keyboard pointer, once for every host. The things the
// screen takes a click on (HostScreen::targets) become targets: the arrows
// move to the nearest one that way, Tab and Shift+Tab to the next and the
// previous in reading order, Enter or Space clicks the one in focus; the
// game's own pointer goes there. It starts with the first Tab or arrow and
// leaves as soon as the mouse moves. A screen with no targets, and every key
// the game reads itself on that screen, keeps its keys: a name being typed,
// the pad's Enter, Equal 6's Space and a message waiting for any key.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

// What a gamepad asks of the pointer, as pseudo-keys in the host's queue:
// no getkey code is this high, and the pointer takes every one of them.
enum : int {
    kPadUp = 0x10000,
    kPadDown,
    kPadLeft,
    kPadRight,
    kPadPress,   // south: clicks the target in focus (Enter where there is none)
    kPadEscape,  // east: Escape, where the game reads Escape
};
bool is_pad_action(int code);
// A stick's axis at `value` (-32768..32767, right or down positive) as the
// pointer's move: once as it passes half way out (16384), again only once
// back inside a quarter (8192). `held` keeps which way it was last pushed
// (-1, 0, 1). 0 for no move.
int pad_stick_action(bool horizontal, int value, int* held);

// A Key event whose `button` is 1 (input_game_key) is never the pointer's.
//
// The player's events of one poll, in order, before the game takes them:
// the pointer's keys become its moves and clicks (a button down, then up,
// at the target), the player's mouse hands back at once.
void key_pointer_pass(const HostScreen& screen, std::vector<HostEvent>* events);

// The same for a host's poll, told what the PC allowed it (`wait`, at game
// time now_ms): out holds `count` events the player made; they are passed
// and handed back, at most `max`, the rest kept for the next call (a burst
// of presses makes three events a key). A Tab, an arrow, Enter or Space
// that comes while the game is busy between two waits (a press's animation)
// is kept until it waits again, so a quick hand loses no key to the game.
size_t key_pointer_hand_over(const HostScreen& screen, HostWait wait, uint32_t now_ms, HostEvent* out, size_t count,
                             size_t max);
// Events are kept for a later poll: a host must not sleep on them.
bool key_pointer_holding();

// The page keeps Tab for moving between its own controls.
void key_pointer_takes_tab(bool takes);
// The page cannot move the system's pointer, so no move of the player's is
// an echo of the keys': each one hands back, even onto the target itself.
void key_pointer_echoes(bool echoes);

struct KeyPointerFocus {
    bool on = false;  // the keyboard pointer is in use and a target has focus
    HostTarget target{};
};
// The target in focus, when it is still on the screen.
KeyPointerFocus key_pointer_focus(const HostScreen& screen);
// The same as a JSON value: {"name":...,"x":...,"y":...,"box":[x1,y1,x2,y2]}, or null.
std::string key_pointer_json(const HostScreen& screen);

// The state as the dump and the page read it (state_with_time) with the
// focus as "focus" just before "time_ms".
std::string state_with_focus(const HostScreen& screen, uint32_t time_ms);

// True once after the focus moved, came or went: a window shows its mark
// again and moves its own pointer to the target.
bool key_pointer_changed();

// Out of use, no focus: as a run starts.
void key_pointer_reset();
