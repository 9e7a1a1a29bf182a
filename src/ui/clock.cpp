// clock.cpp: the clock panel of every puzzle and Slide 5's sum panel. The
// clock is not a stopwatch: it adds one second for each change of the time of
// day's seconds that a poll happens to see, so it stands still while nothing
// polls (a help page, a pause) and then gains only one second.
#include "ui/clock.h"

#include <string>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/inspect.h"
#include "ui/colours.h"
#include "ui/mouse.h"

int16_t Bonus_time_min, Bonus_time_sec;
uint16_t Current_time;
time_of_day timepr;
int16_t SCORE;

namespace {

constexpr int16_t kLastMinute = 99;

void reset_clock() {
    Bonus_time_min = 0;
    Bonus_time_sec = 0;
}

void print_at(int16_t column, int16_t row, const char* text) {
    gotoxy(column, row);
    cputs(text);
}

}  // namespace

void Init_timer() {
    setcolor(kLightGrey);
    rectangle(56, 318, 176, 340);
    print_at(10, 24, "Time");
    reset_clock();
}

void Show_score(int16_t type, int16_t amount) {
    switch (type) {
    case 0:
        setcolor(kLightGrey);
        rectangle(56, 300, 176, 345);
        print_at(10, 23, "Sum:");
        print_at(10, 24, "Time:");
        reset_clock();
        break;
    case 1: SCORE = static_cast<int16_t>(SCORE + amount); break;
    case 2: SCORE = static_cast<int16_t>(SCORE - amount); break;
    default: return;
    }
    gotoxy(17, 23);
    cprintf("%4d", SCORE);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(kDarkBlue);
}

void Show_time(int16_t mode) {
    const int16_t x = mse_xin, y = mse_yin;
    gettime(&timepr);
    if (timepr.ti_sec == Current_time) return;
    Current_time = timepr.ti_sec;

    ++Bonus_time_sec;
    if (Bonus_time_sec > 59) {
        if (Bonus_time_min < kLastMinute) {
            ++Bonus_time_min;
            Bonus_time_sec = 0;
        } else {
            Bonus_time_sec = 59;  // the clock stops at 99:59
        }
    }

    // A pointer resting over the panel is taken away while its cells repaint.
    const bool guard = x < 280 && y > 300 && mode == 1;
    if (guard) m_hidecur();
    gotoxy(17, 24);
    cprintf("%02d:%02d", Bonus_time_min, Bonus_time_sec);
    if (guard) m_showcur();
}

INSPECT("Bonus_time_min", [] { return std::to_string(Bonus_time_min); });
INSPECT("Bonus_time_sec", [] { return std::to_string(Bonus_time_sec); });
INSPECT("Current_time", [] { return std::to_string(Current_time); });
INSPECT("SCORE", [] { return std::to_string(SCORE); });
