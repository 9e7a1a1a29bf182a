// mouse_driver.cpp: the driver's state machine: a visibility counter, a
// position kept on the screen, button bits and per-button press records.
#include "mouse_driver.h"

#include <algorithm>

#include "poll.h"
#include "screen.h"

namespace {

struct Driver {
    // Hides add up: two in a row take this from 0 to -2, and two shows are then needed before the
    // pointer is visible.
    int counter = -1;  // visible at 0
    int x = 0, y = 0;   // always on the screen
    int buttons = 0;   // state bits: 1 left, 2 right, 4 middle
    int presses[3] = {};
    int press_x[3] = {}, press_y[3] = {};
} driver;

// Runs after a change of position or counter; button changes skip it, as the button state is not
// copied to the screen.
void publish() {
    pc_screen.mouse_x = driver.x;
    pc_screen.mouse_y = driver.y;
    pc_screen.mouse_visible = driver.counter >= 0;
    screen_touched();
}

void place(int x, int y) {
    driver.x = std::clamp(x, 0, kScreenWidth - 1);
    driver.y = std::clamp(y, 0, kScreenHeight - 1);
    publish();
}

}  // namespace

void mouse_apply_move(int x, int y) { place(x, y); }

void mouse_apply_button(int button, bool down) {
    if (button < 0 || button > 2) return;
    const int bit = 1 << button;
    if (down) {
        driver.buttons |= bit;
        ++driver.presses[button];
        // The press is recorded where the driver stands now, so moves that arrived before it must
        // already be applied.
        driver.press_x[button] = driver.x;
        driver.press_y[button] = driver.y;
    } else {
        driver.buttons &= ~bit;
    }
}

void mouse_interrupt(const MouseRegs* in, MouseRegs* out) {
    switch (in->ax) {
    case 0: {  // reset
        const int buttons = host_mouse_buttons();
        out->ax = buttons > 0 ? -1 : 0;
        out->bx = static_cast<int16_t>(buttons);
        driver = Driver{};
        driver.x = kScreenWidth / 2;
        driver.y = kScreenHeight / 2;
        publish();
        break;
    }
    case 1:
        // Shows do not add up: the counter stops at 0, so one hide then suffices.
        if (driver.counter < 0) ++driver.counter;
        publish();
        break;
    case 2:
        --driver.counter;
        publish();
        break;
    case 3:
        // Applies queued moves only up to the first waiting button change.
        pc_poll(PcPoll::Position);
        pc_end_if_closing();
        out->bx = static_cast<int16_t>(driver.buttons);
        out->cx = static_cast<int16_t>(driver.x);
        out->dx = static_cast<int16_t>(driver.y);
        break;
    case 4:
        place(in->cx, in->dx);
        // Passes the clamped position: a request for x = 700 sends 639.
        host_warp_pointer(driver.x, driver.y);
        break;
    case 5: {
        pc_poll(PcPoll::Buttons);
        pc_end_if_closing();
        // Read before out->bx is written, so one block can serve as both in and out.
        const int button = std::clamp<int>(in->bx, 0, 2);
        out->ax = static_cast<int16_t>(driver.buttons);
        out->bx = static_cast<int16_t>(driver.presses[button]);
        out->cx = static_cast<int16_t>(driver.press_x[button]);
        out->dx = static_cast<int16_t>(driver.press_y[button]);
        // Reading consumes the count but keeps the position, so each press is reported once.
        driver.presses[button] = 0;
        break;
    }
    default:
        break;
    }
}
