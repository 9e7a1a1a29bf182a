// window_input.h: what the player does in a window, once for every window
// system: the pointer mapped to the game's screen through the picture's
// place, the buttons as the mouse driver numbers them, the host's own keys
// taken before the game sees a key, the game moving the system's pointer,
// and the words at a replay's end. A window host gives only what its window
// system alone knows (WindowSide, window_policy.h) and passes its events on.
#pragma once

#include "hosts/common/input/window_policy.h"
#include "hosts/common/picture/viewport.h"

// The window's side, kept until the next call.
void window_input_use(const WindowSide& side);

// The player closed the window: the game gets a Close, the window hides.
void window_input_close();

// The pointer is at (window_x, window_y) of the window's client area.
void window_input_pointer(int window_x, int window_y);

// The buttons a window system has, as the mouse driver's numbers.
enum class WindowButton { Left, Right, Middle, Other };
// -1 for a button the driver has not (it has three).
int driver_button_of(WindowButton button);
// A button went down or up with the pointer at (window_x, window_y).
void window_input_button(bool down, WindowButton button, int window_x, int window_y);

// A key went down. The host's own keys (window_policy.h) are taken here and
// true returned: the game never sees them. Any other counts as a press
// (unless repeat) and false is returned: the window then queues the game's
// key codes it makes (input_key).
bool window_input_key(HostKey host, bool repeat);

// The game moved the pointer to screen pixel (x, y) (pointer_moved_by_game).
void window_input_pointer_moved_by_game(int x, int y);

// The keyboard pointer put the game's pointer at screen pixel (x, y): the
// window's pointer goes there too if it is in front and may be moved, and
// otherwise stays where the player left it; no move of it is queued.
void window_input_pointer_placed_by_keys(int x, int y);

// What a window says on its standard error once a replay has played out.
void window_input_replay_over();
