// day.h: the day's deals' calendar. Each date of the range has a start of
// its own, a calendar second within that date (read as a recording's start,
// with no time zone), whose low 16 bits, which seed the game's deals, no
// other date of the range has: the seed is the date's number in the range.
// Every start dealt a different board of each puzzle, so no two dates share
// one (tests/unit/day_deals_test.cpp deals them all). See docs/RECORDINGS.md.
#pragma once

#include <cstdint>
#include <string>

// The dates with deals: the first and the last, and how many.
inline constexpr const char* kFirstDayText = "2000-01-01";
inline constexpr const char* kLastDayText = "2149-12-31";
inline constexpr int32_t kDayCount = 54787;
// "from 2000-01-01 to 2149-12-31", for messages.
std::string day_range_text();

// A date as YYYY-MM-DD, its number in the range (0 for the first). False
// with *error, a one-line message that says the range, for a malformed date
// or one outside it.
bool day_of_text(const std::string& text, int32_t* day, std::string* error);
std::string day_text(int32_t day);

uint16_t day_seed(int32_t day);
// The date's start: seconds since 1970 as a recording's header says them.
int64_t day_start_seconds(int32_t day);
// The date whose start `seconds` is, if it is one.
bool day_of_start(int64_t seconds, int32_t* day);
// The date of a calendar second read with no time zone (the player's own
// clock, as the hosts read the local time); -1 outside the range.
int32_t day_of_calendar(int64_t seconds);
