// web_inspect.cpp: what the page and its tests read of the game: its
// globals as the runner's dump has them, the text console, whether only a
// key can end its wait, and whether it can be shared.
#include <emscripten.h>

#include <string>

#include "ground/cp437.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/common/schedule/schedule.h"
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

// The keyboard pointer's target in focus, as "focus" of the state: the page
// draws its mark from it at every frame, so it is kept short.
EMSCRIPTEN_KEEPALIVE const char* web_focus_json() {
    state_text = key_pointer_json(*schedule_screen());
    return state_text.c_str();
}

// What the screen takes clicks on now, in reading order:
// [{"name":...,"x":...,"y":...,"box":[x1,y1,x2,y2]},...].
EMSCRIPTEN_KEEPALIVE const char* web_targets_json() {
    const HostScreen* screen = schedule_screen();
    const HostTargets targets = screen->targets ? screen->targets() : HostTargets{};
    state_text = "[";
    for (const HostTarget& t : targets.targets) {
        if (state_text.size() > 1) state_text += ",";
        state_text += "{\"name\":\"" + t.name + "\",\"x\":" + std::to_string(t.x) + ",\"y\":" + std::to_string(t.y) +
                      ",\"box\":[" + std::to_string(t.x1) + "," + std::to_string(t.y1) + "," + std::to_string(t.x2) +
                      "," + std::to_string(t.y2) + "]}";
    }
    state_text += "]";
    return state_text.c_str();
}

// The texts the game drew after number `since` (words_shown.h).
EMSCRIPTEN_KEEPALIVE const char* web_words_json(uint32_t since) {
    const HostScreen* screen = schedule_screen();
    state_text = screen->words_json ? screen->words_json(since) : "{\"next\":0,\"words\":[]}";
    return state_text.c_str();
}
}
