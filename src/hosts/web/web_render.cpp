// web_render.cpp: see web_render.h.
#include "web_render.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "hosts/common/clock/frame.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/picture/scaler.h"
#include "hosts/common/schedule/schedule.h"
#include "platform/host.h"

namespace {

bool frame_requested = false;
std::vector<uint8_t> rgba;
int rgba_width = 0, rgba_height = 0;
// What changed since the last frame: columns x0..x1, rows y0..y1, inclusive
// (an empty box has x1 < x0).
int changed[4] = {0, 0, -1, -1};
std::vector<uint32_t> shown_pixels;

}  // namespace

EM_JS(void, js_request_frame, (), { Module.qbxHost.requestFrame(); });

void render_request_frame() {
    if (frame_requested) return;
    frame_requested = true;
    js_request_frame();
}

extern "C" {

// At an animation frame: what is on show now, as RGBA.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_render() {
    frame_requested = false;
    const uint32_t now = real_ms();
    const ScreenImage& picture = frame_picture(*schedule_screen(), now);
    frame_shown(now);
    if (picture.width != rgba_width || picture.height != rgba_height) {
        rgba_width = picture.width;
        rgba_height = picture.height;
        changed[0] = changed[1] = 0;
        changed[2] = rgba_width - 1;
        changed[3] = rgba_height - 1;
    } else {
        const PixelRect box = changed_rect(picture.pixels.data(), shown_pixels.data(), rgba_width, rgba_height);
        changed[0] = box.x, changed[1] = box.y;
        changed[2] = box.x + box.w - 1, changed[3] = box.y + box.h - 1;
    }
    shown_pixels = picture.pixels;
    rgba.resize(picture.pixels.size() * 4);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const uint32_t p = picture.pixels[i];
        rgba[i * 4] = p >> 16 & 0xFF;
        rgba[i * 4 + 1] = p >> 8 & 0xFF;
        rgba[i * 4 + 2] = p & 0xFF;
        rgba[i * 4 + 3] = 0xFF;
    }
    return rgba.data();
}

EMSCRIPTEN_KEEPALIVE int web_render_width() { return rgba_width; }
// The box web_render found changed: 0 x0, 1 y0, 2 x1, 3 y1.
EMSCRIPTEN_KEEPALIVE int web_render_changed(int which) { return changed[which & 3]; }
EMSCRIPTEN_KEEPALIVE int web_render_height() { return rgba_height; }

// The driver's pointer, for the page to draw in a replay: 0 x, 1 y, 2 shown.
EMSCRIPTEN_KEEPALIVE int web_pointer_shown(int which) {
    const HostScreen* screen = schedule_screen();
    if (which == 0) return *screen->mouse_x;
    if (which == 1) return *screen->mouse_y;
    return *screen->graphics_mode && *screen->mouse_visible ? 1 : 0;
}
}
