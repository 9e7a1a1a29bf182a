// screen.cpp: the PC's display memory, and the view of it the host reads.
#include "screen.h"

#include "inspect.h"
#include "targets.h"
#include "words_shown.h"

PcScreen pc_screen;

namespace {

std::string screen_state_json() {
    std::string json = inspect_json();
    json.pop_back();  // reopen the object for the PC's own fields
    if (json.size() > 1) json += ",";
    json += "\"mouse\":{\"x\":" + std::to_string(pc_screen.mouse_x) +
            ",\"y\":" + std::to_string(pc_screen.mouse_y) +
            ",\"visible\":" + (pc_screen.mouse_visible ? "true" : "false") + "}";
    json += ",\"active_page\":" + std::to_string(pc_screen.active_page);
    json += ",\"visual_page\":" + std::to_string(pc_screen.visual_page);
    json += ",\"graphics_mode\":" + std::string(pc_screen.graphics_mode ? "true" : "false");
    json += "}";
    return json;
}

const HostScreen host_view = {
    {&pc_screen.pages[0][0][0], &pc_screen.pages[1][0][0]},
    pc_screen.palette,
    &pc_screen.visual_page,
    &pc_screen.graphics_mode,
    pc_screen.text_cells,
    &pc_screen.cursor_column,
    &pc_screen.cursor_row,
    &pc_screen.mouse_x,
    &pc_screen.mouse_y,
    &pc_screen.mouse_visible,
    &pc_screen.generation,
    screen_state_json,
    &pc_screen.waiting_for_key,
    targets_now,
    words_shown_json,
};

// The host learns of the screen before the game draws anything.
const bool attached = (screen_attach_host(), true);

}  // namespace

void screen_attach_host() { host_attach(&host_view); }
