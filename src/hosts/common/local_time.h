// local_time.h: the calendar fields of a time_t, on every system the game
// builds for (Windows has no localtime_r/gmtime_r).
#pragma once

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
