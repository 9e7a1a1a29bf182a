// check.cpp: the check asks only that the six lines give their values, so a
// grid unlike the stored solution, or one with empty squares counted as -1,
// can win.
#include "puzzles/equal6/check.h"

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "puzzles/equal6/grid.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/mouse.h"

namespace {

constexpr int16_t kBoxLeft = 220, kBoxTop = 250, kBoxRight = 420, kBoxBottom = 270;
constexpr int16_t kTextX = 320, kTextY = 260;
constexpr int32_t kHighest = 100;

const char* const kTexts[] = {"Correct !!", "Numbers are not correct", "Click to continue..."};

void show_all(int16_t colour) {
    setcolor(colour);
    for (int16_t k = 0; k < kSquares; ++k) Show_number(k);
}

}  // namespace

int16_t Check_equals() {
    if (!lines_match()) return 0;
    Equitext(kCorrectText);
    return 1;
}

void Show_number(int16_t k) {
    if (EQUIDATA[k] > kHighest) EQUIDATA[k] = kHighest;
    char text[12] = "?";
    if (EQUIDATA[k] >= 0) ltoa(EQUIDATA[k], text, 10);
    outtextxy(static_cast<int16_t>(85 + 110 * (k / 3)), static_cast<int16_t>(40 + 60 * (k % 3)), text);
}

void Equitext(int16_t type) {
    const char* text = kTexts[type];
    setcolor(kWhite);
    rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(kTextX, kTextY, text);

    if (type == kCorrectText) {
        // Four seconds of blinking that the clock does not see.
        for (int step = 0; step < 8; ++step) {
            show_all(step % 2 ? kWhite : kBlue);
            delay(500);
        }
    }
    if (type == kGiveUpText) {
        for (int16_t k = 0; k < kSquares; ++k) {
            setcolor(kBlue);
            Show_number(k);
            EQUIDATA[k] = EQUISTORE[k];
            setcolor(kWhite);
            Show_number(k);
        }
    }
    if (type != kCorrectText) {
        while (kbhit()) getkey();
        while (m_keyprs(0)) Show_time(1);
        while (!kbhit() && !m_keyprs(0)) Show_time(1);
    }

    setcolor(kBlue);
    outtextxy(kTextX, kTextY, text);
    rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
}
