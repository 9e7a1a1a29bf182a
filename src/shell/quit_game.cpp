// quit_game.cpp: back to text mode and the framed farewell screen.
#include <cstring>
#include <string>

#include "files/game_folder.h"
#include "ground/replay_run.h"
#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/runtime.h"
#include "scores/hi_score.h"
#include "scores/table_save.h"
#include "shell/farewell_note.h"
#include "shell/game.h"

namespace {

// One 80-character row of the double-line frame.
void frame_row(char left, char middle, char right) {
    char row[81];
    row[0] = left;
    std::memset(row + 1, middle, 78);
    row[79] = right;
    row[80] = '\0';
    cputs(row);
}

struct FarewellLine {
    int16_t column, row, color;
    const char* text;
};

const FarewellLine kFarewell[] = {
    {9, 3, 15, "Thanks for playing Quibbex II. We hope its puzzles kept you thinking."},
    {5, 4, 15, "Quibbex II version 1.1 has three puzzles: Slide 5, Equals 6 and Tri 7."},
    {5, 5, 15, "Each is played with the mouse against a running clock, and the eight"},
    {5, 6, 15, "best times of every puzzle are kept with the names of their solvers."},
    {34, 9, 11, "Quibbex II best times"},
    {34, 10, 11, "file QBX.SAV"},
    {9, 14, 15, "Every puzzle has its own help page: click Help while you play."},
    {5, 15, 15, "Come back soon, and try to beat your own best times!"},
    {50, 16, 143, "THANKS!"},
};

// Row 7 tells where the best times are, or, when the last save of this run
// failed, that they were not kept there and (row 13) why: the screens of
// play stay silent on it, as they always were.
const char kKept[] = "Your best times wait for you, right where you left them:";
const char kNotKept[] = "Your new best times could not be kept, and end with this game:";
// A replay plays in a folder of its own, often gone as it ends: it names none.
const char kReplayed[] = "This game was a replay of a recording. Its times are not kept as yours:";
const SavesPlace kReplayPlace = {"a replay leaves your own best times", "where you left them"};

constexpr int16_t kFolderColumn = 34;
constexpr size_t kFolderWidth = 79 - kFolderColumn + 1;
// A host's line starts at column 5 and ends inside the frame too.
constexpr size_t kLineWidth = 78 - 5 + 1;

void put_clipped(int16_t column, int16_t row, const std::string& text, size_t width) {
    gotoxy(column, row);
    cputs(text.substr(0, width).c_str());
}

// Row 13, when every save went through: how many of this run's times a save
// found pushed out by better ones another copy of the game saved meanwhile.
std::string pushed_out_line(int count) {
    const std::string line = "Pushed out by another game's better times: " + std::to_string(count);
    return line.substr(0, kFolderWidth);
}

}  // namespace

void Quit_game() {
    restorecrtmode();
    textmode(C80);
    textbackground(1);
    textcolor(15);

    frame_row('\xC9', '\xCD', '\xBB');
    for (int row = 2; row <= 16; ++row) frame_row('\xBA', ' ', '\xBA');
    frame_row('\xC8', '\xCD', '\xBC');

    // A table another program held at the last save gets one more try.
    save_if_held();
    const bool replay = playing_a_replay();
    const char* const problem = replay ? nullptr : table_save_problem();
    for (const FarewellLine& line : kFarewell) {
        gotoxy(line.column, line.row);
        textcolor(line.color);
        cputs(line.text);
    }
    // A host may say more of a replay (a race: whose deal, both results).
    const FarewellNote note = replay ? farewell_note() : FarewellNote{};
    textcolor(15);
    if (!note.line.empty()) {
        put_clipped(5, 7, note.line, kLineWidth);
        put_clipped(5, 8, note.results, kLineWidth);
    } else {
        gotoxy(5, 7);
        cputs(replay ? kReplayed : problem ? kNotKept : kKept);
    }
    // Where the best times really are: the folder the game plays in, which
    // need not be where it was started from, or a browser's storage. The
    // text ends at column 79, inside the frame.
    const SavesPlace place =
        !note.line.empty() ? SavesPlace{note.place[0].substr(0, kFolderWidth), note.place[1].substr(0, kFolderWidth)}
        : replay           ? kReplayPlace
                           : saves_place_text(kFolderWidth);
    textcolor(11);
    gotoxy(kFolderColumn, 11);
    cputs(place.first.c_str());
    gotoxy(kFolderColumn, 12);
    cputs(place.second.c_str());
    if (!note.line.empty()) {
        put_clipped(kFolderColumn, 13, note.place[2], kFolderWidth);
    } else if (problem) {
        gotoxy(kFolderColumn, 13);
        cputs(problem);
    } else if (!replay && times_pushed_out() > 0) {
        gotoxy(kFolderColumn, 13);
        cputs(pushed_out_line(times_pushed_out()).c_str());
    }
    // A table the game could not read was kept beside the new one before a
    // save replaced it: the player learns its name here, the one place told.
    const std::string& copy = table_damaged_copy();
    if (!replay && !copy.empty()) {
        gotoxy(5, 8);
        textcolor(15);
        cputs(("QBX.SAV could not be read; its old bytes are kept as " + copy + ".").c_str());
    }

    gotoxy(1, 17);
    delay(500);
}
