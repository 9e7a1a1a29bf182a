// input.cpp: one poll cycle reads the position first, so a press is tested
// where the pointer was when it was seen.
#include "puzzles/equal6/input.h"

#include "platform/conio.h"
#include "ui/clock.h"
#include "ui/mouse.h"

bool Wait_key_or_press() {
    m_showcur();
    do {
        m_readloc();
        Show_time(1);
    } while (!kbhit() && !m_keyprs(0));
    m_hidecur();
    return kbhit() != 0;
}

void Discard_keys() {
    while (kbhit()) getkey();
}
