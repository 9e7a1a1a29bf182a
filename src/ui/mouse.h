// mouse.h: the game's thin layer over the mouse driver and the keyboard.
#pragma once

#include <cstdint>

#include "platform/mouse_driver.h"

extern MouseRegs m_inregs, m_outregs;
extern int16_t mse_xin, mse_yin;           // pointer position of the last m_readloc
extern int16_t x_lstprs[2], y_lstprs[2];   // last press position per button

void m_showcur();
void m_hidecur();
int16_t m_readloc();                       // the button bits; position to mse_xin/mse_yin
void m_setloc(int16_t x, int16_t y);
int16_t m_keyprs(int16_t button);          // current button bits of all buttons

int16_t getkey();                          // a character, or 256 + scan code (key_codes.h)
