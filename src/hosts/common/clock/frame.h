// frame.h: when the window needs a new frame. The screen changes often
// without changing what is on show (the pointer moves, the generation
// bumps), and the text console blinks on its own; frames come at most at
// the display's rate.
#pragma once

#include <cstdint>

#include "hosts/common/picture/picture.h"
#include "platform/host.h"

void frame_set_interval(uint32_t ms);   // the display's frame time
void frame_damaged();                   // the window lost its picture (resized, exposed)

// True when the screen has changed since it was last shown, counting the
// text console's blinking; next_change_ms is when blinking will change it.
bool frame_dirty(const HostScreen& screen, uint32_t now_ms, uint32_t* next_change_ms);
// When the next frame may be shown.
uint32_t frame_due_ms();

// The picture to show at now_ms, remembered as what is on show.
const ScreenImage& frame_picture(const HostScreen& screen, uint32_t now_ms);
// The window showed it.
void frame_shown(uint32_t now_ms);
