// play.cpp: one game of Equal 6, from a new puzzle to the best-times entry or
// the shown solution. Quit and Escape end the game, and count as solved when
// the grid is right at that moment; Check ends it only then.
#include "puzzles/equal6/equal6.h"

#include "platform/conio.h"
#include "platform/key_codes.h"
#include "puzzles/deal.h"
#include "puzzles/equal6/calculator.h"
#include "puzzles/equal6/check.h"
#include "puzzles/equal6/draw.h"
#include "puzzles/equal6/grid.h"
#include "puzzles/equal6/input.h"
#include "puzzles/equal6/pad.h"
#include "puzzles/equal6/squares.h"
#include "scores/save_score.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/clock.h"
#include "ui/mouse.h"

namespace {

constexpr int16_t kHelpPage = 6;

// Solved: the time is the clock's when the check began. Otherwise the
// solution is shown until a click or a key.
void finish() {
    if (Check_equals()) {
        Save_score();
    } else {
        Equitext(kGiveUpText);
    }
}

}  // namespace

void Equal_6() {
    Init_equals();
    Draw_equal_6();
    deal_ready(2);
    for (;;) {
        do {
            Show_time(1);
        } while (m_keyprs(0));
        discard_keys();

        if (wait_key_or_press(ClickScreen::Puzzle)) {
            switch (getkey()) {
            case kKeyEscape: finish(); return;
            case ' ':
            case 'C':
            case 'c': Calculator(); break;
            case 'H':
            case 'h': Help(kHelpPage); break;
            default: break;
            }
            discard_keys();
            continue;
        }

        if (Check_button(kButtonHelp)) Help(kHelpPage);
        if (Check_button(kButtonCheck)) {
            if (Check_equals()) {
                Save_score();
                return;
            }
            Equitext(kWrongText);
        }
        if (Check_button(kButtonQuit)) {
            finish();
            return;
        }
        if (Check_button(kButtonCalculator)) Calculator();
        const int16_t k = square_at(mse_xin, mse_yin);
        if (k >= 0) Enter_pad(k);
    }
}
