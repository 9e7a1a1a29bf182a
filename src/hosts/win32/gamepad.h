// gamepad.h: XInput's controllers, as the keyboard pointer's moves and
// presses (hosts/common/input/key_pointer.h), as the desktop game has SDL's.
#pragma once

// Polls the controllers: each newly pressed button and stick push becomes
// the pointer's action. A slot with nothing in it is asked again only after
// the devices changed (gamepad_devices_changed), as asking one is slow.
void gamepad_poll();
// Windows said its devices changed (WM_DEVICECHANGE): a controller may have
// been plugged in.
void gamepad_devices_changed();
// A controller is in: the window's waits must wake to poll it.
bool gamepad_in();
