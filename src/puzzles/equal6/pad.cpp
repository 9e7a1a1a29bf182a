// pad.cpp: the pad writes the square's value as the player types; Escape, or
// Delete on a 0, puts back what the square held. The pad's place on the
// screen is empty, so closing it only fills it with the background.
#include "puzzles/equal6/pad.h"

#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "puzzles/equal6/check.h"
#include "puzzles/equal6/draw.h"
#include "puzzles/equal6/grid.h"
#include "puzzles/equal6/input.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/mouse.h"

namespace {

// The puzzle's help button is hidden while the pad is open, but a press on
// its place still plays its animation, which draws the button there; so it
// opens the puzzle's own page, which tells how numbers are entered. The page
// asked for had no text and closed at once, so the key or click that closes
// this one is left to nothing.
constexpr int16_t kPadHelpPage = 6;

void square_outline(int16_t k) {
    const int16_t c = static_cast<int16_t>(k / 3), r = static_cast<int16_t>(k % 3);
    rectangle(static_cast<int16_t>(50 + 110 * c), static_cast<int16_t>(30 + 60 * r),
              static_cast<int16_t>(120 + 110 * c), static_cast<int16_t>(50 + 60 * r));
}

void highlight_frame(int16_t k) {
    const int16_t c = static_cast<int16_t>(k / 3), r = static_cast<int16_t>(k % 3);
    rectangle(static_cast<int16_t>(46 + 110 * c), static_cast<int16_t>(27 + 60 * r),
              static_cast<int16_t>(124 + 110 * c), static_cast<int16_t>(53 + 60 * r));
}

void set_value(int16_t k, int32_t value) {
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kBlue);
    Show_number(k);
    EQUIDATA[k] = value;
    setcolor(kWhite);
    Show_number(k);  // lowers a value above 100 to 100
}

// Appends a digit while the value has at most two; the square is redrawn
// either way.
void digit(int16_t k, int16_t d) {
    const int32_t value = EQUIDATA[k];
    set_value(k, value <= 99 ? value * 10 + d : value);
}

// False when the pad closes: Delete on a 0 cancels.
bool erase_digit(int16_t k, int32_t previous) {
    if (EQUIDATA[k] >= 1) {
        set_value(k, EQUIDATA[k] / 10);
        return true;
    }
    set_value(k, previous);
    return false;
}

void draw_pad() {
    for (int16_t b = kButtonPadDigit; b <= kButtonPadEnter; ++b) Make_Button(b);
    setcolor(kBrown);
    rectangle(479, 29, 601, 181);
    rectangle(478, 28, 602, 182);
    rectangle(477, 27, 603, 183);
    line(476, 27, 476, 183);
    line(604, 27, 604, 183);
}

// False when the key closes the pad.
bool on_key(int16_t k, int32_t previous) {
    const int key = getkey();
    if (key >= '0' && key <= '9') {
        Button_move(static_cast<int16_t>(kButtonPadDigit + key - '0'));
        digit(k, static_cast<int16_t>(key - '0'));
        return true;
    }
    switch (key) {
    case kKeyBackspace:
    case kKeyDelete:
            Button_move(kButtonPadDelete);
            return erase_digit(k, previous);
    case kKeyEnter:
            Button_move(kButtonPadEnter);
            return false;
    case kKeyEscape:
            set_value(k, previous);
            return false;
    default:
            discard_keys();
            return true;
    }
}

// False when the press closes the pad.
bool on_press(int16_t k, int32_t previous) {
    for (int16_t b = kButtonPadDigit; b < kButtonPadDelete; ++b) {
        if (Check_button(b)) {
            digit(k, static_cast<int16_t>(b - kButtonPadDigit));
            return true;
        }
    }
    if (Check_button(kButtonPadDelete)) return erase_digit(k, previous);
    if (Check_button(kButtonPadEnter)) return false;
    if (Check_button(kButtonHelp)) {
        Help(kPadHelpPage);
        // What closed the page must not act on the pad, as nothing could
        // when the page closed by itself.
        discard_keys();
        while (m_keyprs(0) != 0) {
        }
    }
    return true;
}

}  // namespace

void Enter_pad(int16_t k) {
    setcolor(kYellow);
    square_outline(k);
    highlight_frame(k);
    hide_puzzle_buttons();
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kBlue);
    Show_number(k);

    Data_pad(k);

    setcolor(kLightCyan);
    square_outline(k);
    setcolor(kBlue);
    highlight_frame(k);
    setfillstyle(SOLID_FILL, kBlue);
    const int16_t pad[] = {476, 27, 604, 27, 604, 185, 476, 185, 476, 27};
    fillpoly(5, pad);
    show_puzzle_buttons();
}

void Data_pad(int16_t k) {
    const int32_t previous = EQUIDATA[k];
    EQUIDATA[k] = 0;
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kWhite);
    Show_number(k);
    draw_pad();
    discard_keys();

    // No wait for the release: a button held off the pad's keys is tested
    // again on every poll, so sliding onto one presses it.
    for (;;) {
        const bool open = wait_key_or_press(ClickScreen::Pad) ? on_key(k, previous) : on_press(k, previous);
        if (!open) return;
    }
}
