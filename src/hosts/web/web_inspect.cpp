// web_inspect.cpp: what the page and its tests read of the game: its
// globals as the runner's dump has them, the text console, whether only a
// key can end its wait, and whether it can be shared.
#include <emscripten.h>

#include <string>

#include "ground/cp437.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/key_pointer.h"
#include "hosts/common/schedule.h"
#include "platform/host.h"
#include "web_host.h"

namespace {
std::string state_text;
}

extern "C" {

// Only a key can end what the game waits for: a phone's keyboard is needed.
EMSCRIPTEN_KEEPALIVE int web_waits_for_key() {
    const HostScreen* screen = schedule_screen();
    return screen && screen->waiting_for_key && *screen->waiting_for_key ? 1 : 0;
}

// Back at the menu with a puzzle solved: the game can be shared.
EMSCRIPTEN_KEEPALIVE int web_share_ready() { return web_host_share_ready() ? 1 : 0; }

// Row `row` of the text console (0-based) as UTF-8, each cell the PC's
// character as the runner's --text has it, for tests.
EMSCRIPTEN_KEEPALIVE const char* web_text_row(int row) {
    const HostScreen* screen = schedule_screen();
    static std::string text;
    text.clear();
    for (int column = 0; column < kTextColumns; ++column) {
        const int c = row >= 0 && row < kTextRows ? screen->text_cells[row * kTextColumns + column] & 0xFF : ' ';
        append_cp437(text, static_cast<uint8_t>(c));
    }
    return text.c_str();
}

// The game's globals, as the runner's dump has them, and the game time.
EMSCRIPTEN_KEEPALIVE const char* web_state_json() {
    state_text = state_with_focus(*schedule_screen(), game_ms());
    return state_text.c_str();
}
}
