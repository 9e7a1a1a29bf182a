// web_input.cpp: input from the page (host.js) as it arrives: each event
// goes to the input queue at once, so it is stamped with the game time of
// its arrival, during a delay too.
#include <emscripten.h>

#include "hosts/common/clock/game_clock.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/web/keys.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_pointer(int x, int y) { input_pointer_at(x, y); }
EMSCRIPTEN_KEEPALIVE void web_button(int down, int button) { input_button(down != 0, button); }
EMSCRIPTEN_KEEPALIVE int web_pending() { return input_pending() ? 1 : 0; }
// Another tab takes the game over: as when the window closes, a name being
// typed is kept as far as it was typed, the table is saved and the game ends.
EMSCRIPTEN_KEEPALIVE void web_close() { input_close(); }

// A keydown's event.key and event.code, written here by the page (no call
// that allocates may run while the game is suspended), then web_key, which
// queues the key and returns its code, or 0 for a key the game has no use for.
char key_text[2][32];

EMSCRIPTEN_KEEPALIVE char* web_key_text(int which) { return key_text[which & 1]; }

EMSCRIPTEN_KEEPALIVE int web_key(int ctrl_or_meta) {
    key_text[0][31] = key_text[1][31] = 0;
    const int code = web_key_code(key_text[0], key_text[1], ctrl_or_meta != 0);
    if (code) input_key(code);
    return code;
}

// A gamepad's action for the keyboard pointer (key_pointer.h): 0 up, 1 down,
// 2 left, 3 right, 4 the south button's press, 5 the east button's Escape.
EMSCRIPTEN_KEEPALIVE void web_pad(int action) {
    if (action >= 0 && action <= kPadEscape - kPadUp) input_key(kPadUp + action);
}

// A gamepad's stick: pad `pad` (0..3), its horizontal or vertical axis at
// `value` (-32768..32767, right or down positive), a move of the pointer
// once as it is pushed past half way (pad_stick_action). 1 when it moved.
EMSCRIPTEN_KEEPALIVE int web_pad_stick(int pad, int horizontal, int value) {
    static int held[4][2];
    if (pad < 0 || pad > 3) return 0;
    const int action = pad_stick_action(horizontal != 0, value, &held[pad][horizontal != 0]);
    if (action) input_key(action);
    return action ? 1 : 0;
}

// A replay's speed: 1 as recorded, 4 faster, 0 paused, a great one to the end.
EMSCRIPTEN_KEEPALIVE void web_replay_rate(double rate) { game_clock_set_rate(rate); }
}
