// buttons.cpp: the table of every clickable control, filled once at start-up,
// and the raised look and press animation that all screens share. A button
// acts on release: Button_move holds the caller until no mouse button is down.
#include "ui/buttons.h"

#include <cstdio>
#include <string>

#include "platform/graphics.h"
#include "platform/inspect.h"
#include "platform/runtime.h"
#include "puzzles/puzzles.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/shared.h"

// One row per control: x1, y1, x2, y2, then a value set to 0. Button_data fills the rows, the
// drawing functions take their geometry from them, and Check_button compares them with the last
// polled pointer. A row of four zero coordinates counts as not filled.
int16_t Button[kButtonCount][5];
char Button_name[kButtonCount][20];
// Button_data reads these when it places the arrows, so a change shows in the table only after it
// runs again.
int16_t S5Xpos = 220, S5Ypos = 90;

namespace {

// Glyphs of the 8x8 font's PC character set.
constexpr char kUpArrow = 24, kDownArrow = 25, kRightArrow = 26, kLeftArrow = 27;
constexpr char kDivide = static_cast<char>(246);

// A label longer than 19 characters is cut, so the name always ends in a terminator.
void set_button(int index, const char* label, int x1, int y1, int x2, int y2) {
    Button[index][0] = static_cast<int16_t>(x1);
    Button[index][1] = static_cast<int16_t>(y1);
    Button[index][2] = static_cast<int16_t>(x2);
    Button[index][3] = static_cast<int16_t>(y2);
    Button[index][4] = 0;
    std::snprintf(Button_name[index], sizeof Button_name[index], "%s", label);
}

void set_glyph_button(int index, char glyph, int x1, int y1, int x2, int y2) {
    const char label[2] = {glyph, '\0'};
    set_button(index, label, x1, y1, x2, y2);
}

struct Rect {
    int16_t x1, y1, x2, y2, cx, cy;
};

// The centre is halved in whole pixels: x 400 to 510 gives 455.
Rect rect_of(int16_t index) {
    const int16_t* b = Button[index];
    return {b[0], b[1], b[2], b[3], static_cast<int16_t>((b[0] + b[2]) / 2),
            static_cast<int16_t>((b[1] + b[3]) / 2)};
}

// The offsets tell the two states apart: (0, 1) is the label at rest and (1, 2) the label pressed.
// Erasing needs the same offsets as the drawing it removes.
void label_at(const Rect& r, int16_t dx, int16_t dy, int16_t index) {
    outtextxy(static_cast<int16_t>(r.cx + dx), static_cast<int16_t>(r.cy + dy), Button_name[index]);
}

// The two-pixel light edge along the top and left, inside the outline.
void top_left_edge(const Rect& r) {
    line(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y1 + 1);
    line(r.x1 + 1, r.y1 + 1, r.x1 + 1, r.y2 - 1);
    line(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y1 + 2);
    line(r.x1 + 2, r.y1 + 2, r.x1 + 2, r.y2 - 2);
}

// These lines share the top right and bottom left corner pixels with top_left_edge, so whichever
// edge is drawn last owns them.
void bottom_right_edge(const Rect& r) {
    line(r.x1 + 1, r.y2 - 1, r.x2 - 1, r.y2 - 1);
    line(r.x2 - 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
    line(r.x1 + 2, r.y2 - 2, r.x2 - 2, r.y2 - 2);
    line(r.x2 - 2, r.y1 + 2, r.x2 - 2, r.y2 - 2);
}

void raised_bevel(const Rect& r) {
    setcolor(kWhite);
    top_left_edge(r);
    setcolor(kDarkBlue);
    bottom_right_edge(r);
}

// Covers exactly the two pixel rings both edges use, in the face colour; the black outline stays.
void erase_bevel(const Rect& r) {
    setcolor(kLightGrey);
    rectangle(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
    rectangle(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2);
}

}  // namespace

// Must run before a button is drawn or checked. Rectangles of different screens overlap (Help and
// Instructions share x 400 to 450), so a caller should check only the buttons its own screen
// shows.
void Button_data() {
    set_button(kButtonHelp, "Help", 370, 325, 450, 345);
    set_button(kButtonCheck, "Check", 460, 325, 540, 345);
    set_button(kButtonQuit, "Quit", 550, 325, 630, 345);
    set_button(kButtonCalculator, "Calculator", 260, 325, 360, 345);

    set_button(kButtonInstructions, "Instructions", 400, 323, 510, 343);
    set_button(kButtonMenuQuit, "Quit", 520, 323, 630, 343);
    // The puzzles' buttons bear their names (puzzles/puzzles.h).
    set_button(kButtonSlide5, puzzle_of_button(kButtonSlide5)->name, 105, 120, 215, 145);
    set_button(kButtonEquals6, puzzle_of_button(kButtonEquals6)->name, 265, 120, 375, 145);
    set_button(kButtonTri7, puzzle_of_button(kButtonTri7)->name, 425, 120, 535, 145);

    // The Slide 5 arrows hang off the grid's corner, so they move with it.
    for (int r = 0; r < 5; ++r) {
        // With the corner at 220, 90, the last row (r = 4) spans y 210 to 240, its left arrow x
        // 140 to 180 and its right arrow x 460 to 500.
        const int top = S5Ypos + 30 * r, bottom = S5Ypos + 30 * r + 30;
        set_glyph_button(kButtonRowLeft + r, kLeftArrow, S5Xpos - 80, top, S5Xpos - 40, bottom);
        set_glyph_button(kButtonRowRight + r, kRightArrow, S5Xpos + 240, top, S5Xpos + 280, bottom);
    }
    for (int c = 0; c < 5; ++c) {
        const int left = S5Xpos + 40 * c, right = S5Xpos + 40 * c + 40;
        set_glyph_button(kButtonColumnUp + c, kUpArrow, left, S5Ypos - 60, right, S5Ypos - 30);
        set_glyph_button(kButtonColumnDown + c, kDownArrow, left, S5Ypos + 180, right, S5Ypos + 210);
    }

    // Number pad and calculator: 1, 2, 3 form the bottom row of each block.
    set_button(kButtonPadDigit, "0", 480, 120, 540, 150);
    set_button(kButtonCalcDigit, "0", 460, 170, 500, 200);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            char digit[4];
            std::snprintf(digit, sizeof digit, "%d", 3 * r + c + 1);
            // Digit d sits at the block's first index plus d, with 0 at the index itself. For r =
            // 2, c = 2 this is 9, at x 560 to 600 and y 30 to 60.
            set_button(kButtonPadDigit + 3 * r + c + 1, digit, 480 + 40 * c, 90 - 30 * r, 520 + 40 * c, 120 - 30 * r);
            set_button(kButtonCalcDigit + 3 * r + c + 1, digit, 460 + 40 * c, 140 - 30 * r, 500 + 40 * c, 170 - 30 * r);
        }
    }
    set_button(kButtonPadDelete, "Delete", 540, 120, 600, 150);
    set_button(kButtonPadEnter, "Enter", 480, 150, 600, 180);

    set_glyph_button(kButtonCalcBack, kLeftArrow, 500, 170, 540, 200);
    set_button(kButtonCalcPlus, "+", 580, 80, 620, 110);
    set_button(kButtonCalcMinus, "-", 580, 110, 620, 140);
    set_button(kButtonCalcTimes, "x", 580, 140, 620, 170);
    set_glyph_button(kButtonCalcDivide, kDivide, 580, 170, 620, 200);
    set_button(kButtonCalcEquals, "=", 540, 170, 580, 200);
    set_button(kButtonCalcOff, "OFF", 460, 56, 490, 76);
}

// Leaves the text centred and the colour black, so a caller that writes text afterwards must set
// its own justification.
void Make_Button(int16_t index) {
    const Rect r = rect_of(index);
    setcolor(kBlack);
    setfillstyle(SOLID_FILL, kLightGrey);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    const int16_t face[] = {r.x1, r.y1, r.x2, r.y1, r.x2, r.y2, r.x1, r.y2, r.x1, r.y1};
    fillpoly(5, face);
    raised_bevel(r);
    setcolor(kBlack);
    label_at(r, 0, 1, index);
}

// Only the pixels go. The table row stays, so Check_button still answers for a hidden button.
void Hide_Button(int16_t index) {
    const Rect r = rect_of(index);
    setcolor(kBlue);
    setfillstyle(SOLID_FILL, kBlue);
    // One pixel row below the button goes too.
    const int16_t below = static_cast<int16_t>(r.y2 + 1);
    const int16_t area[] = {r.x1, r.y1, r.x2, r.y1, r.x2, below, r.x1, below, r.x1, r.y1};
    fillpoly(5, area);
}

// The edges count as inside. A hit returns only after Button_move has seen the release, and 0
// stands for a miss.
int16_t Check_button(int16_t index) {
    const int16_t* b = Button[index];
    if (mse_xin < b[0] || mse_xin > b[2] || mse_yin < b[1] || mse_yin > b[3]) return 0;
    Button_move(index);
    return index;
}

// The pointer's position is not looked at again, so sliding off the button before release does not
// cancel the press.
void Button_move(int16_t index) {
    const Rect r = rect_of(index);

    // Pressed: the label shifts one pixel down and right, the bevel inverts.
    setcolor(kLightGrey);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    // Text is drawn without clearing what lies behind it, so the old label is first overwritten in
    // the face colour.
    label_at(r, 0, 1, index);
    setcolor(kBlack);
    label_at(r, 1, 2, index);
    erase_bevel(r);
    delay(45);
    setcolor(kDarkBlue);
    top_left_edge(r);
    setcolor(kWhite);
    // Both white lines start one pixel late, which keeps the two shared corner pixels dark.
    line(r.x1 + 2, r.y2 - 1, r.x2 - 1, r.y2 - 1);
    line(r.x2 - 1, r.y1 + 2, r.x2 - 1, r.y2 - 1);
    delay(100);

    // A puzzle's clock keeps running while its button is held.
    do {
        // Game is 0 in the menu, where no clock runs. The body runs once even if the mouse button
        // is already up.
        if (Game != 0) Show_time(2);
    } while (m_keyprs(0) != 0);

    erase_bevel(r);
    delay(45);
    raised_bevel(r);
    setcolor(kLightGrey);
    label_at(r, 1, 2, index);
    setcolor(kBlack);
    label_at(r, 0, 1, index);
}

// Every filled button under the pointer of the last poll, in index order.
INSPECT("buttons_at_pointer", [] {
    std::string out = "[";
    for (int i = 0; i < kButtonCount; ++i) {
        const int16_t* b = Button[i];
        // The hit test is repeated here because Check_button would animate the button and wait for
        // release.
        if (b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == 0) continue;
        if (mse_xin < b[0] || mse_xin > b[2] || mse_yin < b[1] || mse_yin > b[3]) continue;
        if (out.size() > 1) out += ",";
        out += std::to_string(i);
    }
    return out + "]";
});
