// history.cpp: the history's text, its merge and its figures.
#include "daily/history.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <utility>

#include "daily/day.h"
#include "recordings/recording_fields.h"

namespace {

// One order serves both the sort in history_merge and the check in history_of_text, so what a
// merge sorted can be read back as long as it holds no pair twice.
bool before(const DayResult& a, const DayResult& b) { return a.day != b.day ? a.day < b.day : a.puzzle < b.puzzle; }

// "MM:SS" as the clock shows it, or "-".
bool reading_of(const std::string& text, long* reading) {
    if (text == "-") {
        *reading = -1;
        return true;
    }
    if (text.size() != 5 || text[2] != ':') return false;
    for (const size_t i : {0, 1, 3, 4})
        if (text[i] < '0' || text[i] > '9') return false;
    const long seconds = std::stol(text.substr(3, 2));
    // Minutes may run to 99, seconds only to 59. "01:12" becomes 112, which is not a count of
    // seconds, yet a smaller reading is still a shorter time.
    if (seconds > 59) return false;
    *reading = std::stol(text.substr(0, 2)) * 100 + seconds;
    return true;
}

}  // namespace

std::string reading_text(long reading) {
    if (reading < 0) return "not solved";
    char text[24];
    std::snprintf(text, sizeof text, "%02ld:%02ld", reading / 100, reading % 100);
    return text;
}

std::string history_text(const std::vector<DayResult>& results) {
    std::string text = std::string(kHistoryFormat) + "\n";
    for (const DayResult& r : results) {
        // An unsolved result is written as "-", because the words of reading_text, "not solved",
        // would split into two fields when read back.
        text += day_text(r.day) + " " + puzzle_word(r.puzzle) + " " + (r.reading < 0 ? "-" : reading_text(r.reading)) +
                " " + r.deal + "\n";
    }
    return text;
}

bool history_of_text(const std::string& text, std::vector<DayResult>* results) {
    results->clear();
    std::istringstream in(text);
    std::string line, error;
    const auto next_line = [&] {
        if (!std::getline(in, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    };
    if (!next_line() || line != kHistoryFormat) return false;
    std::vector<DayResult> read;
    while (next_line()) {
        std::istringstream fields(line);
        std::string date, word, time, deal, more;
        DayResult r;
        // The fields are tested from left to right, each test filling its part of r as it passes.
        // A fifth field, or a puzzle word that gives 0, refuses the whole text.
        if (!(fields >> date >> word >> time >> deal) || (fields >> more) || !day_of_text(date, &r.day, &error) ||
            !(r.puzzle = puzzle_of_word(word)) || !reading_of(time, &r.reading) || !is_deal_code(deal))
            return false;
        r.deal = deal;
        // Strictly rising order also rules out a second result for the same date and puzzle.
        if (!read.empty() && !before(read.back(), r)) return false;  // out of order, or twice
        read.push_back(r);
    }
    // getline hands over a last line even without its newline, so a file cut there could pass the
    // loop. Only after this test do the results reach the caller.
    if (!text.empty() && text.back() != '\n') return false;  // cut short
    *results = std::move(read);
    return true;
}

void history_merge(std::vector<DayResult>* into, const std::vector<DayResult>& more) {
    std::set<std::pair<int32_t, int>> held;
    for (const DayResult& r : *into) held.insert({r.day, r.puzzle});
    for (const DayResult& r : more)
        if (held.insert({r.day, r.puzzle}).second) into->push_back(r);
    std::stable_sort(into->begin(), into->end(), before);
}

bool history_has(const std::vector<DayResult>& results, int32_t day, int puzzle) {
    return std::any_of(results.begin(), results.end(),
                       [&](const DayResult& r) { return r.day == day && r.puzzle == puzzle; });
}

DayFigures history_figures(const std::vector<DayResult>& results, int32_t today) {
    DayFigures figures;
    std::set<int32_t> days;
    for (const DayResult& r : results) {
        days.insert(r.day);
        // The puzzle is checked before it indexes best, whose slot 0 stays unused; a negative best
        // means none yet.
        if (r.reading >= 0 && r.puzzle >= 1 && r.puzzle <= 3 &&
            (figures.best[r.puzzle] < 0 || r.reading < figures.best[r.puzzle]))
            figures.best[r.puzzle] = r.reading;
    }
    figures.days_played = static_cast<int>(days.size());
    // An unplayed today does not break the run: with days 5, 6 and 7 played it is 3 on day 7 and
    // on day 8, and 0 on day 9.
    int32_t day = days.count(today) ? today : today - 1;
    while (days.count(day)) {
        ++figures.run;
        --day;
    }
    return figures;
}
