// day.cpp: dates, their numbers and their starts.
#include "daily/day.h"

#include <cstdio>

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kSeedSpan = 65536;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the very end of the shifted year, where it moves no other month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before the month: April
    // is month 1, and 155 / 5 gives March's 31.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 is the distance from 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

void civil_from_days(int64_t z, int* year, int* month, int* day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365, or the last day of a leap year would
    // fall into the next: for doe 1460, (1460 - 1) / 365 is 3, where 1460 / 365 would be 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *year = static_cast<int>(yoe + era * 400 + (*month <= 2));
}

const int64_t kFirstEpochDay = days_from_civil(2000, 1, 1);

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_days(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

// YYYY-MM-DD, every field in its range; any year of four digits.
bool parse_date(const std::string& text, int* y, int* m, int* d) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    *y = std::stoi(text.substr(0, 4));
    *m = std::stoi(text.substr(5, 2));
    *d = std::stoi(text.substr(8, 2));
    // The month is checked before month_days uses it as an index into its table.
    return *m >= 1 && *m <= 12 && *d >= 1 && *d <= month_days(*y, *m);
}

// Division that rounds down, so that a second before 1970 belongs to the date it lies in: -1 /
// 86400 gives -1, not 0.
int64_t floor_div(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

std::string day_range_text() { return std::string("from ") + kFirstDayText + " to " + kLastDayText; }

bool day_of_text(const std::string& text, int32_t* day, std::string* error) {
    int y = 0, m = 0, d = 0;
    if (!parse_date(text, &y, &m, &d)) {
        *error = "bad date '" + text + "' (YYYY-MM-DD, " + day_range_text() + ")";
        return false;
    }
    const int64_t number = days_from_civil(y, m, d) - kFirstEpochDay;
    // Checked while still 64 bits wide, before the number is narrowed for the caller.
    if (number < 0 || number >= kDayCount) {
        *error = "no day's deals on " + text + ": the days are " + day_range_text();
        return false;
    }
    *day = static_cast<int32_t>(number);
    return true;
}

std::string day_text(int32_t day) {
    int y = 0, m = 0, d = 0;
    civil_from_days(kFirstEpochDay + day, &y, &m, &d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

// The cast loses nothing for a day of the range, since kDayCount is below 65536; that keeps the
// seeds distinct.
uint16_t day_seed(int32_t day) { return static_cast<uint16_t>(day); }

// The second of the date whose low 16 bits are its seed: 65,536 seconds
// cover every remainder, and they all fall before 18:12:16.
int64_t day_start_seconds(int32_t day) {
    const int64_t midnight = (kFirstEpochDay + day) * kDaySeconds;
    // The inner remainder can be negative, so the span is added and the remainder taken again,
    // giving 0 to 65535. Day 0's midnight, 946684800, leaves 17280, so its start is 48256 seconds
    // later, at 13:24:16, where the low 16 bits are 0.
    const int64_t into = ((day_seed(day) - midnight) % kSeedSpan + kSeedSpan) % kSeedSpan;
    return midnight + into;
}

bool day_of_start(int64_t seconds, int32_t* day) {
    const int64_t number = floor_div(seconds, kDaySeconds) - kFirstEpochDay;
    // The date is found first, then its start is worked out again and must match to the second;
    // any other second of the same date is refused.
    if (number < 0 || number >= kDayCount || day_start_seconds(static_cast<int32_t>(number)) != seconds) return false;
    *day = static_cast<int32_t>(number);
    return true;
}

int32_t day_of_calendar(int64_t seconds) {
    const int64_t number = floor_div(seconds, kDaySeconds) - kFirstEpochDay;
    return number < 0 || number >= kDayCount ? -1 : static_cast<int32_t>(number);
}
