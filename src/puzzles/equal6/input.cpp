// input.cpp: one poll cycle reads the position, then asks for a press before
// it asks for a key, so that a press is never taken in the same cycle as a
// move read after the position: the press is tested where it happened.
#include "puzzles/equal6/input.h"

#include "platform/conio.h"
#include "ui/clock.h"
#include "ui/mouse.h"

bool wait_key_or_press(ClickScreen screen) {
    m_showcur();
    {
        const ClickWait wait(screen);
        do {
            m_readloc();
            Show_time(1);
        } while (!m_keyprs(0) && !kbhit());
    }
    m_hidecur();
    return kbhit() != 0;
}

void discard_keys() {
    while (kbhit()) getkey();
}
