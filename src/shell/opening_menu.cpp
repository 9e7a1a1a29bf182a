// opening_menu.cpp: the game's main loop. The menu shows the title, the best
// times and five buttons, and acts on one click per pass; it never reads the
// keyboard.
#include <cstring>
#include <initializer_list>

#include "platform/graphics.h"
#include "platform/host.h"
#include "platform/runtime.h"
#include "puzzles/puzzles.h"
#include "scores/hi_score.h"
#include "shell/game.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/shared.h"
#include "ui/targets.h"

namespace {

const char kRights[] = "Copyright (c) 1993 the Quibbex II team.";

void draw_names() {
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    for (int place = 0; place < kRankedPlaces; ++place) {
        for (int column = 0; column < 3; ++column) {
            // A name read from the file may lack its terminator: never read past the field.
            char name[kNameBytes];
            std::memcpy(name, hi_score[place].name[column], kNameBytes - 1);
            name[kNameBytes - 1] = '\0';
            outtextxy(static_cast<int16_t>(90 + 160 * column), static_cast<int16_t>(170 + 15 * place), name);
        }
    }
}

void draw_time(int16_t time, int16_t x0, int16_t y) {
    int16_t minutes = 0, seconds = 0;
    if (time < kEmptyTime) {
        minutes = static_cast<int16_t>(time / 100);
        seconds = static_cast<int16_t>(time % 100);
    }
    char text[8];
    outtextxy(static_cast<int16_t>(206 + x0), y, itoa(minutes, text, 10));
    outtextxy(static_cast<int16_t>(230 + x0), y, itoa(seconds, text, 10));
    outtextxy(static_cast<int16_t>(214 + x0), y, ":");
    if (seconds < 10) outtextxy(static_cast<int16_t>(222 + x0), y, "0");
}

void draw_times() {
    settextjustify(RIGHT_TEXT, BOTTOM_TEXT);
    for (int place = 0; place < kRankedPlaces; ++place)
        for (int column = 0; column < 3; ++column)
            draw_time(hi_score[place].time[column], static_cast<int16_t>(160 * column),
                      static_cast<int16_t>(170 + 15 * place));
}

void draw_menu() {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 6);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(kYellow);
    outtextxy(320, 38, "Quibbex  II");

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    setcolor(kLightGrey);
    outtextxy(20, 326, "Version 1.1");
    outtextxy(20, 340, kRights);

    // The puzzle buttons above the three columns serve as their heads.
    setcolor(kWhite);
    rectangle(80, 155, 560, 280);
    line(240, 155, 240, 280);
    line(400, 155, 400, 280);

    setcolor(kLightCyan);
    draw_names();
    draw_times();

    for (int16_t button = kButtonInstructions; button <= kButtonTri7; ++button) Make_Button(button);
    Game = 0;
    host_notice({HostNoticeKind::MenuShown, 0, ""});
}

void play(const Puzzle& puzzle) {
    Game = puzzle.game;
    host_notice({HostNoticeKind::PuzzleChosen, Game, ""});
    puzzle.play();
}

}  // namespace

void Opening_menu() {
    // The first menu goes over what start-up left, the splash picture included.
    draw_menu();
    for (;;) {
        // A button still held from before starts no pass.
        while (m_keyprs(0) != 0) {
        }
        m_showcur();
        {
            const ClickWait wait(ClickScreen::Menu);
            do {
                m_readloc();
            } while (m_keyprs(0) == 0);
        }
        m_hidecur();

        int16_t hit = 0;
        for (int16_t button = kButtonInstructions; button <= kButtonTri7 && hit == 0; ++button)
            hit = Check_button(button);

        bool played = false;
        if (hit != 0) {
            do {
                m_readloc();
            } while (m_keyprs(0) != 0);
            switch (hit) {
            case kButtonInstructions: Help(0); break;
            case kButtonMenuQuit: return;
            default:
                // A puzzle's button plays its row of the table.
                if (const Puzzle* puzzle = puzzle_of_button(hit)) {
                    play(*puzzle);
                    played = true;
                }
                break;
            }
        }
        m_setloc(320, 175);
        if (played) {
            cleardevice();
            draw_menu();
        }
    }
}
