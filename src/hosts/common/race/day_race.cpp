// day_race.cpp: a day's deal's farewell and its place in the history.
#include "hosts/common/race/day_race.h"

#include <cstdio>
#include <ctime>

#include "daily/day.h"
#include "daily/history_file.h"
#include "ground/calendar.h"
#include "hosts/common/feed/race.h"
#include "hosts/common/names/deal_title.h"
#include "hosts/common/race/race_farewell.h"
#include "shell/game.h"

namespace {

// Keeps the state of one day's deal and turns it into the farewell's words, a line for the
// terminal and a row of the history. day_race_puzzle loads the history, and day_race_start then
// looks in it to tell a first play from practice, so they are called in that order. day_note saves
// the result before it asks for the figures, so these are taken after the new row was added.
HistoryFile history;
// The result is filed under played_day, while the figures are reckoned from today_day; the two may
// differ.
int32_t played_day = 0, today_day = 0;
int played_game = 0;
bool practice = false;
bool saved = false;
bool on = false;
std::string problem;  // why the history kept nothing, for the farewell and the terminal

// The farewell's middle dot is code page 437's.
const char kDot[] = " \xFA ";

FarewellNote day_note() {
    // Before the hand-over there is no deal or code to name, so the note stays empty.
    if (!race_handed_over()) return {};
    day_race_save();
    FarewellNote note;
    note.line =
        "This game was the day's deal of " + day_text(played_day) + ": " + deal_title(race_game(), race_code()) + ".";
    // The row holds 74 characters, which only a century of days would pass.
    note.results =
        ("You: " + race_result_mine() + (practice ? " (practice)" : "") + kDot + day_race_figures()).substr(0, 74);
    note.place[0] = "a day's time goes into your history of days,";
    note.place[1] = "not into your own best times";
    if (practice)
        note.place[2] = "played already that day: kept nowhere";
    else if (!problem.empty())
        note.place[2] = "the history was not kept: " + problem;
    return note;
}

}  // namespace

int32_t day_today() {
    std::tm local{};
    local_time_of(std::time(nullptr), &local);
    char text[32];
    // tm counts years from 1900 and months from 0, so 127, 0 and 4 give 2027-01-04. The date goes
    // through text so that day_of_text decides whether it is in range.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    int32_t day = -1;
    std::string error;
    return day_of_text(text, &day, &error) ? day : -1;
}

int day_race_puzzle(int32_t day, int asked) {
    // Loaded even when a puzzle was asked for, since day_race_start and day_race_save use the
    // history too.
    history.load();
    if (asked) return asked;
    for (int game = 1; game <= 3; ++game)
        if (!history_has(history.results(), day, game)) return game;
    return 1;
}

void day_race_start(int32_t day, int game, int32_t today) {
    played_day = day;
    played_game = game;
    today_day = today;
    // Settled once at the start: looked up after the save, the player's own new row would make a
    // first play look like practice.
    practice = history_has(history.results(), day, game);
    saved = false;
    on = true;
    set_farewell_note(day_note);
}

bool day_race_on() { return on; }

void day_race_save() {
    if (!on || saved || practice || !race_handed_over()) return;
    // Set before the attempt, so a failed write is not tried again and its reason stays in problem
    // for the farewell and the summary.
    saved = true;
    DayResult result;
    result.day = played_day;
    result.puzzle = race_game();
    result.reading = race_reading_mine();
    result.deal = race_code();
    std::string aside;
    // The farewell's row has room for 20 characters of the system's word.
    if (!history.add(result, &problem, &aside)) problem = problem.substr(0, 20);
    if (!aside.empty())
        std::fprintf(stderr, "quibbex: a damaged history of the days was kept aside as %s\n", aside.c_str());
}

std::string day_race_figures() {
    const DayFigures figures = history_figures(history.results(), today_day);
    return "days played " + std::to_string(figures.days_played) + kDot + "in a row " + std::to_string(figures.run) +
           kDot + "best " + (figures.best[played_game] < 0 ? "none" : reading_text(figures.best[played_game]));
}

std::string day_race_summary() {
    // A terminal is written in UTF-8: the dot as U+00B7.
    std::string figures = day_race_figures();
    // The loop ends because the replacement, C2 B7, holds no FA byte.
    for (size_t at; (at = figures.find('\xFA')) != std::string::npos;) figures.replace(at, 1, "\xC2\xB7");
    return day_text(played_day) + " " + deal_title(race_game(), race_code()) + ": " + race_result_mine() +
           (practice ? " (practice, kept nowhere)" : "") + ", " + figures +
           (problem.empty() ? "" : "; the history was not kept: " + problem);
}
