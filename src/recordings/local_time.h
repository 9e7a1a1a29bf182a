// local_time.h: the calendar fields of a time_t, on every system the game
// builds for (Windows has no localtime_r/gmtime_r), and the time of day as
// the PC asks for it.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/host.h"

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

// host_local_time of every host: the calendar second `seconds` and the
// millisecond (0..999) within it. A fixed start is read with no time zone.
inline HostLocalTime calendar_time(int64_t seconds, int millisecond, bool fixed) {
    std::tm tm{};
    if (fixed)
        utc_time_of(static_cast<std::time_t>(seconds), &tm);
    else
        local_time_of(static_cast<std::time_t>(seconds), &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            millisecond / 10, millisecond};
}
