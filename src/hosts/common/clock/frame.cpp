// frame.cpp: what the last frame showed, to tell a real change from a bump
// of the generation that changed nothing on show.
#include "hosts/common/clock/frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Decides whether the window needs a new frame by comparing the screen with a copy of what was
// last drawn. frame_dirty goes from cheap to costly: the damage flag, then the generation, then
// the contents, and for text also the blink phases. When a frame is wanted, frame_picture builds
// it and stores the copy, then frame_shown clears the damage and restarts the interval that
// frame_due_ms counts from. All of them share the variables below, so they serve a single window.
uint32_t frame_ms = 16;
uint32_t last_present_ms = 0;
bool presented_once = false;
bool damaged = true;

uint32_t seen_generation = 0;
// A generation already found to differ from what is on show: it stays so
// until the next frame, with no need to compare again.
uint32_t differing_generation = 0;
bool shown_text = false;
std::vector<uint8_t> shown_page(kScreenWidth * kScreenHeight);
uint8_t shown_palette[16] = {};
uint16_t shown_cells[kTextColumns * kTextRows] = {};
int shown_cursor_column = -1, shown_cursor_row = -1;
bool shown_blink = true, shown_cursor = true;

ScreenImage picture;

bool content_differs(const HostScreen& screen) {
    if (showing_text(screen) != shown_text) return true;
    if (showing_text(screen))
        return std::memcmp(shown_cells, screen.text_cells, sizeof shown_cells) != 0 ||
               *screen.cursor_column != shown_cursor_column || *screen.cursor_row != shown_cursor_row;
    return std::memcmp(shown_palette, screen.palette, 16) != 0 ||
           std::memcmp(shown_page.data(), screen.pages[*screen.visual_page & 1], shown_page.size()) != 0;
}

void remember(const HostScreen& screen, bool blink_on, bool cursor_on) {
    // Both are set, so no older generation stays marked as differing from the new picture.
    seen_generation = differing_generation = *screen.generation;
    shown_text = showing_text(screen);
    if (shown_text) {
        std::memcpy(shown_cells, screen.text_cells, sizeof shown_cells);
        shown_cursor_column = *screen.cursor_column;
        shown_cursor_row = *screen.cursor_row;
        shown_blink = blink_on;
        shown_cursor = cursor_on;
    } else {
        std::memcpy(shown_palette, screen.palette, 16);
        std::memcpy(shown_page.data(), screen.pages[*screen.visual_page & 1], shown_page.size());
    }
}

bool any_blinking(const HostScreen& screen) {
    // Bit 15 of a cell is the blink bit of its attribute.
    for (int i = 0; i < kTextColumns * kTextRows; ++i)
        if (screen.text_cells[i] & 0x8000) return true;
    return false;
}

bool cursor_on_screen(const HostScreen& screen) {
    return *screen.cursor_column >= 0 && *screen.cursor_column < kTextColumns && *screen.cursor_row >= 0 &&
           *screen.cursor_row < kTextRows;
}

}  // namespace

void frame_set_interval(uint32_t ms) { frame_ms = ms; }

void frame_damaged() { damaged = true; }

bool frame_dirty(const HostScreen& screen, uint32_t now_ms, uint32_t* next_change_ms) {
    *next_change_ms = UINT32_MAX;
    bool dirty = damaged || !presented_once;
    if (!dirty && *screen.generation != seen_generation) {
        // If generation 6 follows a shown 5 with equal contents, 6 becomes the seen one and is not
        // compared again; if they differ, it is marked and stays dirty without another compare.
        dirty = *screen.generation == differing_generation || content_differs(screen);
        if (dirty)
            differing_generation = *screen.generation;
        else
            seen_generation = *screen.generation;
    }
    if (showing_text(screen)) {
        const bool blinking = any_blinking(screen), cursor = cursor_on_screen(screen);
        // A phase counts only when something on screen blinks with it, so still text asks for no
        // frames.
        if (blinking && text_blink_phase(now_ms) != shown_blink) dirty = true;
        if (cursor && text_cursor_phase(now_ms) != shown_cursor) dirty = true;
        if (blinking) *next_change_ms = text_blink_change_after(now_ms);
        // The earlier of the two changes wins; with neither, UINT32_MAX stands for no change to
        // wait for.
        if (cursor) *next_change_ms = std::min(*next_change_ms, text_cursor_change_after(now_ms));
    }
    return dirty;
}

// Zero before the first frame makes it due at once; after one shown at 1000 with a 16 ms interval
// the next is due at 1016.
uint32_t frame_due_ms() { return presented_once ? last_present_ms + frame_ms : 0; }

const ScreenImage& frame_picture(const HostScreen& screen, uint32_t now_ms) {
    const bool blink_on = text_blink_phase(now_ms), cursor_on = text_cursor_phase(now_ms);
    build_picture(screen, blink_on, cursor_on, &picture);
    // Must get the same phases the picture was built with, or frame_dirty would miss or invent a
    // blink.
    remember(screen, blink_on, cursor_on);
    return picture;
}

void frame_shown(uint32_t now_ms) {
    last_present_ms = now_ms;
    presented_once = true;
    damaged = false;
}
