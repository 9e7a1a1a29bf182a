// calendar.h: the calendar fields of a time_t, on every system the game
// builds for (Windows has no localtime_r/gmtime_r).
#pragma once

#include <cstdint>
#include <ctime>

inline void local_time_of(std::time_t t, std::tm* out) {
#ifdef _WIN32
    localtime_s(out, &t);
#else
    localtime_r(&t, out);
#endif
}

inline void utc_time_of(std::time_t t, std::tm* out) {
#ifdef _WIN32
    gmtime_s(out, &t);
#else
    gmtime_r(&t, out);
#endif
}

// The calendar second `seconds`, in the local zone; a fixed start is read
// with no time zone, so that it shows alike everywhere.
inline std::tm calendar_fields(int64_t seconds, bool fixed) {
    std::tm tm{};
    if (fixed)
        utc_time_of(static_cast<std::time_t>(seconds), &tm);
    else
        local_time_of(static_cast<std::time_t>(seconds), &tm);
    return tm;
}
