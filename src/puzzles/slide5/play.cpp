// play.cpp: one game of Slide 5, from a new board to the best-times entry or
// the shown solution. The loop does not wait for the mouse button's release
// before it polls again, so a held button dragged onto an arrow presses it.
#include "puzzles/slide5/slide5.h"

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/slide5/board.h"
#include "puzzles/slide5/draw.h"
#include "scores/save_score.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/mouse.h"

namespace {

// Arrow buttons: 30 + r left, 35 + r right, 40 + c up, 45 + c down.
void shift(int16_t button) {
    setcolor(0);
    Show_sums();
    setcolor(15);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    Show_numbers();

    const int16_t line = static_cast<int16_t>((button - 30) % 5);
    switch ((button - 30) / 5) {
        case 0: Shift_row_left(line); break;
        case 1: Shift_row_right(line); break;
        case 2: Shift_column_up(line); break;
        default: Shift_column_down(line); break;
    }

    setcolor(1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    Show_numbers();
    setcolor(11);
    Show_sums();
}

void success() {
    setcolor(15);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(320, 309, "CORRECT !!");
    delay(2000);  // the clock stands still meanwhile
    Save_score();
}

void give_up() {
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(0);
    Show_sums();
    for (int16_t c = 0; c < kSlide5Size; ++c) {
        for (int16_t r = 0; r < kSlide5Size; ++r) {
            setcolor(15);
            Show_number(c, r);
            N[c][r] = S[c][r];
            setcolor(1);
            Show_number(c, r);
        }
    }
    setcolor(11);
    Show_sums();

    while (kbhit()) getkey();
    setcolor(15);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(320, 309, "Click to continue...");
    // The cursor stays hidden; the key that ends the wait is left pending.
    while (m_keyprs(0)) {
    }
    while (!kbhit() && !m_keyprs(0)) {
    }
}

}  // namespace

void Slide_5() {
    Fill_number_array();
    Draw_slide_5_screen();
    for (;;) {
        m_showcur();
        do {
            m_readloc();
            Show_time(1);
        } while (m_keyprs(0) == 0);
        m_hidecur();

        // The position that opened the help page lies on no other button.
        if (Check_button(2)) Help(5);
        if (Check_button(3) && Check_sums()) {
            success();
            return;
        }
        if (Check_button(4)) {
            if (Check_sums()) {
                success();
            } else {
                give_up();
            }
            return;
        }
        for (int16_t b = 30; b <= 49; ++b) {
            if (Check_button(b)) {
                shift(b);
                break;
            }
        }
    }
}
