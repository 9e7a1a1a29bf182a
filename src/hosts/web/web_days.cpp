// web_days.cpp: what the page asks of the day's deals, in the same C++ as
// the window's: a date's recording and deal, the day an answer's start is,
// the history of the days merged and its figures. Each answer is a string
// held until the next call of the same function.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "daily/day.h"
#include "daily/history.h"
#include "hosts/common/race/day_deals.h"

namespace {

// The date's number, or -1 for text that names none of the range.
int32_t day_of(const char* date) {
    int32_t day = -1;
    std::string error;
    return day_of_text(date ? date : "", &day, &error) ? day : -1;
}

std::vector<DayResult> history_of(const char* text) {
    std::vector<DayResult> results;
    history_of_text(text ? text : "", &results);  // damaged: none
    return results;
}

}  // namespace

extern "C" {

// The recording of DATE's start up to `puzzle`'s (1..3) deal; "" for a date
// outside the range or no puzzle.
EMSCRIPTEN_KEEPALIVE const char* web_day_recording(const char* date, int puzzle) {
    static std::string text;
    const int32_t day = day_of(date);
    text = day < 0 ? "" : day_recording_of(day, puzzle);
    return text.c_str();
}

// The code of DATE's deal of `puzzle`, "" for none. It deals into the
// game's globals: asked only of an instance that plays no game.
EMSCRIPTEN_KEEPALIVE const char* web_day_deal(const char* date, int puzzle) {
    static std::string code;
    const int32_t day = day_of(date);
    code = day < 0 ? "" : day_deal_code(day, puzzle);
    return code.c_str();
}

// The date whose start a recording's start second is ("" for none): an
// answer of that date's deal names it, and its deal is to be that date's.
EMSCRIPTEN_KEEPALIVE const char* web_day_of_start(double seconds) {
    static std::string date;
    int32_t day = 0;
    date = day_of_start(static_cast<int64_t>(seconds), &day) ? day_text(day) : "";
    return date.c_str();
}

// Two histories (history.h's text; a damaged one counts as none) as one:
// mine's result of a date and puzzle kept over theirs.
EMSCRIPTEN_KEEPALIVE const char* web_history_merge(const char* mine, const char* theirs) {
    static std::string text;
    std::vector<DayResult> results = history_of(mine);
    history_merge(&results, history_of(theirs));
    text = history_text(results);
    return text.c_str();
}

// The history's figures on TODAY as JSON: {"days":3,"run":2,"best":[58,-1,305]}
// (the best readings of the puzzles 1..3, minutes x 100 + seconds; -1 none).
EMSCRIPTEN_KEEPALIVE const char* web_history_figures(const char* text, const char* today) {
    static std::string json;
    const DayFigures figures = history_figures(history_of(text), day_of(today));
    json = "{\"days\":" + std::to_string(figures.days_played) + ",\"run\":" + std::to_string(figures.run) +
           ",\"best\":[" + std::to_string(figures.best[1]) + "," + std::to_string(figures.best[2]) + "," +
           std::to_string(figures.best[3]) + "]}";
    return json.c_str();
}

}  // extern "C"
