// host_local_time.h: host_local_time of every host, from the calendar.
#pragma once

#include <cstdint>

#include "ground/calendar.h"
#include "platform/host.h"

// The calendar second `seconds` and the millisecond (0..999) within it. A
// fixed start is read with no time zone.
inline HostLocalTime calendar_time(int64_t seconds, int millisecond, bool fixed) {
    const std::tm tm = calendar_fields(seconds, fixed);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,       tm.tm_hour,
            tm.tm_min,         tm.tm_sec,     millisecond / 10, millisecond};
}
