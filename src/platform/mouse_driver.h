// mouse_driver.h: the mouse driver, reached as software interrupt 0x33. The
// register block is the driver's whole interface.
#pragma once

#include <cstdint>

struct MouseRegs {
    int16_t ax, bx, cx, dx, si, di, cflag, flags;
};

// Functions 0 reset, 1 show, 2 hide, 3 position and buttons, 4 set position,
// 5 press information: those the game calls. Any other does nothing.
void mouse_interrupt(const MouseRegs* in, MouseRegs* out);
