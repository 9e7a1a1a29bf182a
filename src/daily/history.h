// history.h: the player's own results of the days' deals, one a date and
// puzzle, as text every host reads and writes alike (the window's file
// beside QBX.SAV, history_file.h; the page's storage):
//
//   quibbex-days 1
//   2027-01-04 slide5 01:12 2A7F-3494-EDEE
//   2027-01-04 tri7 - 0C1D-77E0-3F9A           (played, not solved)
//
// in the order of date, then puzzle (a line may end in "\r\n", as a
// Windows editor leaves it). A date's puzzle is the player's result
// once: played again, it is practice and kept nowhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DayResult {
    int32_t day = 0;    // day.h's number of the date
    int puzzle = 0;     // 1..3
    long reading = -1;  // the clock's minutes x 100 + seconds; -1 not solved
    std::string deal;   // its code
};

inline constexpr const char* kHistoryFormat = "quibbex-days 1";
// A history holds at most a result of each puzzle of each date, a line of
// 39 bytes each: 6.4 MB for the whole range.
inline constexpr size_t kHistoryMaxBytes = 8 << 20;

std::string history_text(const std::vector<DayResult>& results);
// False for text that is no history (damaged): *results then empty.
bool history_of_text(const std::string& text, std::vector<DayResult>* results);

// `more` taken into `into`, sorted: of two results of one date and puzzle,
// into's is kept (a date's puzzle is the player's result once). Two copies'
// histories merge so, losing no date's result.
void history_merge(std::vector<DayResult>* into, const std::vector<DayResult>& more);
bool history_has(const std::vector<DayResult>& results, int32_t day, int puzzle);

struct DayFigures {
    int days_played = 0;              // dates with any result
    int run = 0;                      // days in a row up to today (or up to yesterday, while today is not played yet)
    long best[4] = {-1, -1, -1, -1};  // [puzzle]: the best solve over the days; -1 none
};
DayFigures history_figures(const std::vector<DayResult>& results, int32_t today);

// "01:12", or "not solved" for a negative reading.
std::string reading_text(long reading);
