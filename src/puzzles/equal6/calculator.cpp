// calculator.cpp: the calculator's screen and loop. The area beneath it is
// kept in Screenstore and put back when it is switched off.
#include "puzzles/equal6/calculator.h"

#include <cstdlib>

#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/runtime.h"
#include "puzzles/equal6/calc.h"
#include "puzzles/equal6/draw.h"
#include "puzzles/equal6/input.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/shared.h"

namespace {

constexpr int16_t kLeft = 456, kTop = 53, kRight = 626, kBottom = 204;

// The button a key plays, or 0 for a key the calculator does not take.
int16_t button_of_key(int key) {
    if (key >= '0' && key <= '9') return static_cast<int16_t>(kButtonCalcDigit + key - '0');
    switch (key) {
    case kKeyBackspace:
    case kKeyDelete: return kButtonCalcBack;
    case '+': return kButtonCalcPlus;
    case '-': return kButtonCalcMinus;
    case '*':
    case 'X':
    case 'x': return kButtonCalcTimes;
    case '/': return kButtonCalcDivide;
    case kKeyEnter:
    case '=': return kButtonCalcEquals;
    case kKeyEscape: return kButtonCalcOff;
    default: return 0;
    }
}

int16_t pressed_button() {
    for (int16_t b = kButtonCalcDigit; b <= kButtonCalcOff; ++b)
        if (Check_button(b)) return b;
    return 0;
}

// False once the calculator is switched off.
bool apply(int16_t button, CalcState& state) {
    if (button >= kButtonCalcPlus && button <= kButtonCalcDivide) {
        calc_operator(static_cast<int16_t>(button - kButtonCalcPlus), state);  // the display stays
        return true;
    }
    if (button == kButtonCalcOff) return false;
    Calc_display(0);
    if (button == kButtonCalcBack) {
        calc_back();
    } else if (button == kButtonCalcEquals) {
        calc_equals(state);
    } else {
        calc_digit(static_cast<int16_t>(button - kButtonCalcDigit), state);
    }
    Calc_display(1);
    return true;
}

}  // namespace

void Calculator() {
    CalcState state;
    calc_reset(state);
    Draw_calc();
    for (;;) {
        int16_t button;
        if (wait_key_or_press(ClickScreen::Calculator)) {
            button = button_of_key(getkey());
            if (button == 0) {
                discard_keys();
                continue;
            }
            Button_move(button);
        } else {
            // A button held off the keys is tested again on the next poll.
            button = pressed_button();
            if (button == 0) continue;
        }
        if (!apply(button, state)) break;
    }
    putimage(kLeft, kTop, Screenstore, COPY_PUT);
    show_puzzle_buttons();
}

void Draw_calc() {
    hide_puzzle_buttons();
    getimage(kLeft, kTop, kRight, kBottom, Screenstore);
    for (int16_t b = kButtonCalcDigit; b <= kButtonCalcOff; ++b) Make_Button(b);

    setcolor(kBrown);
    rectangle(459, 79, 621, 201);
    rectangle(458, 78, 622, 202);
    rectangle(457, 77, 623, 203);
    rectangle(459, 55, 621, 77);
    rectangle(458, 54, 622, 78);
    rectangle(457, 53, 623, 79);
    line(456, 53, 456, 203);
    line(624, 53, 624, 203);
    for (int16_t x = 491; x <= 494; ++x) line(x, 55, x, 77);

    setcolor(kBlack);
    setfillstyle(SOLID_FILL, kWhite);
    const int16_t display[] = {495, 56, 620, 56, 620, 76, 495, 76, 495, 56};
    fillpoly(5, display);

    entry = 0;
    Calc_display(1);
    discard_keys();
}

void Calc_display(int16_t flag) {
    settextjustify(RIGHT_TEXT, CENTER_TEXT);
    setcolor(flag ? kBlack : kWhite);
    const int32_t whole = entry / 10;
    char text[16];
    outtextxy(589, 66, ltoa(whole, text, 10));
    outtextxy(597, 66, ".");
    outtextxy(605, 66, ltoa(std::labs(static_cast<long>(entry) - static_cast<long>(whole) * 10), text, 10));
    // -0.5 has no minus sign of its own in the whole part.
    if (whole == 0 && entry < 0) outtextxy(581, 66, "-");
}
