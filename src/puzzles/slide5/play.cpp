// play.cpp: one game of Slide 5, from a new board to the best-times entry or
// the shown solution. The loop does not wait for the mouse button's release
// before it polls again, so a held button dragged onto an arrow presses it.
#include "puzzles/slide5/slide5.h"

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/deal.h"
#include "puzzles/slide5/board.h"
#include "puzzles/slide5/draw.h"
#include "scores/save_score.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/targets.h"

namespace {

// The arrows come in blocks of five: rows left, rows right, columns up, columns down.
void shift(int16_t button) {
    setcolor(kBlue);
    Show_sums();
    setcolor(kWhite);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    show_numbers();

    const int16_t line = static_cast<int16_t>((button - kButtonRowLeft) % 5);
    switch ((button - kButtonRowLeft) / 5) {
    case 0: shift_row_left(line); break;
    case 1: shift_row_right(line); break;
    case 2: shift_column_up(line); break;
    default: shift_column_down(line); break;
    }

    setcolor(kBlack);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    show_numbers();
    setcolor(kLightCyan);
    Show_sums();
}

void success() {
    setcolor(kWhite);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(320, 309, "CORRECT !!");
    delay(2000);  // the clock stands still meanwhile
    Save_score();
}

void give_up() {
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kBlue);
    Show_sums();
    for (int16_t c = 0; c < kSlide5Size; ++c) {
        for (int16_t r = 0; r < kSlide5Size; ++r) {
            setcolor(kWhite);
            Show_number(c, r);
            N[c][r] = S[c][r];
            setcolor(kBlack);
            Show_number(c, r);
        }
    }
    setcolor(kLightCyan);
    Show_sums();

    while (kbhit()) getkey();
    setcolor(kWhite);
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
    deal_ready(1);
    for (;;) {
        m_showcur();
        {
            const ClickWait wait(ClickScreen::Puzzle);
            do {
                m_readloc();
                Show_time(1);
            } while (m_keyprs(0) == 0);
        }
        m_hidecur();

        // The position that opened the help page lies on no other button.
        if (Check_button(kButtonHelp)) Help(5);
        if (Check_button(kButtonCheck) && Check_sums()) {
            success();
            return;
        }
        if (Check_button(kButtonQuit)) {
            if (Check_sums()) {
                success();
            } else {
                give_up();
            }
            return;
        }
        for (int16_t b = kButtonRowLeft; b <= kButtonLastArrow; ++b) {
            if (Check_button(b)) {
                shift(b);
                break;
            }
        }
    }
}
