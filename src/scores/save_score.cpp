// save_score.cpp: a solved puzzle's time goes into its column of the best
// times, and the player types a name for it.
#include "scores/save_score.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/inspect.h"
#include "platform/key_codes.h"
#include "puzzles/deal.h"
#include "puzzles/puzzles.h"
#include "scores/hi_score.h"
#include "ui/clock.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/shared.h"

namespace {

constexpr int kNameLength = kNameBytes - 1;

const char* const kPlaceLabel[kRankedPlaces] = {"1st", "2cd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// Like strcpy, the bytes after the terminator keep what the field held; the
// copy never leaves the 13-byte field.
void copy_name(char* to, const char* from) {
    const size_t length = strnlen(from, kNameLength);
    std::memcpy(to, from, length);
    to[length] = 0;
}

void draw_entry_screen(int column, int16_t place) {
    cleardevice();
    setcolor(kWhite);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    rectangle(257, 95, 383, 115);
    outtextxy(320, 80, "Please enter your name:");
    outtextxy(320, 130, puzzle_of_game(column + 1)->name);
    outtextxy(320, 145, (std::string(kPlaceLabel[place - 1]) + " Place").c_str());
}

void draw_typed(int position, char character, int16_t color) {
    const char text[2] = {character, 0};
    setcolor(color);
    outtextxy(static_cast<int16_t>(272 + 9 * position), 105, text);
}

void discard_waiting_keys() {
    while (kbhit()) getkey();
}

// Enter or Esc ends the entry, and so does any key once twelve characters are
// typed; Esc keeps the name too. Keys outside 32..122 erase the last one.
void enter_name(char* name) {
    discard_waiting_keys();
    int length = 0;
    for (;;) {
        const int16_t key = getkey();
        if (key == kKeyEnter || key == kKeyEscape || length == kNameLength) break;
        if (key >= 32 && key <= 122) {
            name[length] = static_cast<char>(key);
            draw_typed(length, name[length], kLightMagenta);
            ++length;
        } else if (length > 0) {
            --length;
            draw_typed(length, name[length], kBlue);
        }
    }
    name[length] = 0;
    discard_waiting_keys();
}

// Each solve as the clock showed it, the place its name entry showed, the
// name typed and the deal it was played on, so that a replay can say what a
// recording solved. Only looked at, never used.
struct Solve {
    int column;
    int32_t reading;
    int16_t shown;
    char name[kNameBytes];
    char deal[16];
    int time = -1;  // note_new_time's number for it, once noted
};
constexpr int kSolvesKept = 100;
Solve solves[kSolvesKept];
int solve_count = 0;

Solve* note_solve(int column, int32_t reading) {
    if (solve_count >= kSolvesKept) return nullptr;
    Solve* solve = &solves[solve_count++];
    *solve = Solve{column, reading, 0, {}, {}, -1};
    std::snprintf(solve->deal, sizeof solve->deal, "%s", deal_code());
    return solve;
}

std::string solves_json() {
    std::string json = "[";
    for (int i = 0; i < solve_count; ++i) {
        const Solve& s = solves[i];
        if (i) json += ",";
        const int16_t place = s.time >= 0 ? new_time_place(s.time) : s.shown;
        json += "[" + std::to_string(s.column + 1) + "," + std::to_string(s.reading) + "," + std::to_string(place) +
                "," + json_string(s.name) + "," + json_string(s.deal) + "," + std::to_string(s.shown) + "]";
    }
    return json + "]";
}

}  // namespace

// Puzzle (1 Slide 5, 2 Equal 6, 3 Tri 7), the clock's minutes x 100 +
// seconds, the place the table keeps it in (0: none), the name, the deal's
// code (puzzles/deal.h) and the place the name entry showed (0: none), of
// each solve in order. A time shown a place and kept in none was pushed out
// by better times another copy of the game saved meanwhile.
INSPECT("solved", solves_json);

void Save_score() {
    if (Game < 1 || Game > 3) return;
    const int column = Game - 1;

    // Formed wide: a clock past 99:59 must not wrap into a winning time.
    const int32_t reading = int32_t{Bonus_time_min} * 100 + Bonus_time_sec;
    Solve* solve = note_solve(column, reading);
    host_notice({HostNoticeKind::PuzzleSolved, Game, deal_code()});
    if (reading >= kEmptyTime) return;
    const int16_t score = static_cast<int16_t>(reading);

    // Ranked against the table as it is on disk now: the place shown is the
    // place kept, whatever another copy of the game saved meanwhile.
    take_table_on_disk();
    const int16_t place = make_room(hi_score, column, score);
    if (place == 0) return;
    hi_score[place - 1].time[column] = score;
    if (solve) solve->shown = place;

    draw_entry_screen(column, place);
    char name[kNameBytes] = {};
    enter_name(name);
    copy_name(hi_score[place - 1].name[column], name);
    if (solve) copy_name(solve->name, name);
    const int time = note_new_time(column, place);
    if (solve) solve->time = time;
    Save();
}
