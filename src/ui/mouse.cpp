// mouse.cpp: each wrapper sets AX and its own inputs only; the other words of
// the register block keep what the previous call left.
#include "ui/mouse.h"

#include "platform/conio.h"
#include "platform/inspect.h"
#include "platform/key_codes.h"

// Wraps mouse driver calls and keyboard reads for the rest of the game. Mouse requests go out
// through m_inregs and come back in m_outregs, which the next call may overwrite, so results
// needed later are copied to the globals below.
MouseRegs m_inregs, m_outregs;
int16_t mse_xin, mse_yin;
int16_t x_lstprs[2], y_lstprs[2];

namespace {
void call_driver(int16_t function) {
    m_inregs.ax = function;
    mouse_interrupt(&m_inregs, &m_outregs);
}
}  // namespace

void m_showcur() { call_driver(1); }
void m_hidecur() { call_driver(2); }

// Only this call refreshes mse_xin and mse_yin; m_setloc leaves them at the old position.
int16_t m_readloc() {
    call_driver(3);
    mse_xin = m_outregs.cx;
    mse_yin = m_outregs.dx;
    return m_outregs.bx;
}

void m_setloc(int16_t x, int16_t y) {
    m_inregs.cx = x;
    m_inregs.dx = y;
    call_driver(4);
}

// The button must be 0 or 1, since it also indexes the two-element press arrays.
int16_t m_keyprs(int16_t button) {
    m_inregs.bx = button;
    call_driver(5);
    x_lstprs[button] = m_outregs.cx;
    y_lstprs[button] = m_outregs.dx;
    return m_outregs.ax;
}

int16_t getkey() {
    const int16_t first = getch();
    if (first != 0) return first;
    // A first code of 0 announces an extended key, whose scan code needs a second read: 0 then 72
    // (up arrow) gives 256 + 72 = 328, clear of any character code.
    return static_cast<int16_t>(kExtendedKey + getch());
}

INSPECT("mse_xin", [] { return std::to_string(mse_xin); });
INSPECT("mse_yin", [] { return std::to_string(mse_yin); });
