// keys.h: the browser's keyboard events as the PC's getkey saw them.
// Characters come from event.key, so the player's layout decides them; the
// control and extended keys from event.code, as 256 + the PC scan code.
#pragma once

#include <string>

// The getkey code of a keydown, or 0 when the game has no use for it (the
// page then leaves the key to the browser).
int web_key_code(const std::string& key, const std::string& code, bool ctrl_or_meta);
