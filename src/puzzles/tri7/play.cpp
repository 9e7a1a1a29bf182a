// play.cpp: one game of Tri 7, from a new board to the best-times entry or
// the shown solution. Each pass waits for the mouse button's release first,
// so the click that closes the help page or a message presses nothing.
#include "puzzles/tri7/tri7.h"

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/deal.h"
#include "puzzles/tri7/board.h"
#include "puzzles/tri7/draw.h"
#include "puzzles/tri7/find.h"
#include "puzzles/tri7/turn.h"
#include "scores/save_score.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/targets.h"

namespace {

constexpr int16_t kHelpPage = 7;
constexpr int16_t kMessageX = 320, kMessageY = 305;

void message_style() {
    setcolor(kWhite);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
}
void message_frame() { rectangle(260, 295, 380, 315); }

// The clock runs on at every poll of a wait.
void wait_release_ticking() {
    do {
        Show_time(1);
    } while (m_keyprs(0));
}

// The key that ends the wait stays in the buffer.
void try_again() {
    outtextxy(kMessageX, kMessageY, "Try again");
    wait_release_ticking();
    do {
        Show_time(1);
    } while (!kbhit() && !m_keyprs(0));
    setcolor(kBlue);
    outtextxy(kMessageX, kMessageY, "Try again");
    message_frame();
}

void solved() {
    outtextxy(kMessageX, kMessageY, "CORRECT !!");
    delay(1800);  // the clock stands still meanwhile
    Save_score();
}

// Every turned triangle is turned on, in index order, until it stands as dealt.
void give_up() {
    for (int16_t i = 0; i < kTriCount; ++i) {
        if (TRI[i].turns == 0) continue;
        for (int16_t k = static_cast<int16_t>(3 - TRI[i].turns); k > 0; --k) Rotate_tri_image(i);
    }
    message_style();
    outtextxy(kMessageX, kMessageY, "Click to continue...");
    // The cursor stays hidden and the clock no longer runs.
    while (m_keyprs(0)) {
    }
    while (kbhit()) getkey();
    while (!kbhit() && !m_keyprs(0)) {
    }
}

}  // namespace

void Tri_7() {
    Init_tri();
    Draw_tri_7();
    deal_ready(3);
    for (;;) {
        m_showcur();
        wait_release_ticking();
        {
            const ClickWait wait(ClickScreen::Puzzle);
            do {
                m_readloc();
                Show_time(1);
            } while (m_keyprs(0) == 0);
        }
        m_hidecur();

        // The buttons and the board do not overlap: one click acts once.
        if (Check_button(kButtonHelp)) Help(kHelpPage);
        if (Check_button(kButtonCheck)) {
            message_style();
            message_frame();
            if (Check_tri()) {
                solved();
                return;
            }
            try_again();
        }
        if (Check_button(kButtonQuit)) {
            if (Check_tri()) {
                message_style();
                solved();
            } else {
                give_up();
            }
            return;
        }
        const int16_t index = Find_tri();
        if (index >= 0) Rotate_tri_image(index);
    }
}
