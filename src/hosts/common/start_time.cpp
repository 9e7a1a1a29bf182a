// start_time.cpp: YYYY-MM-DDTHH:MM:SS as seconds since 1970.
#include "hosts/common/start_time.h"

#include <cstring>
#include <ctime>

// Reads a fixed-shape date and time as UTC seconds. The shape check comes first, so that field can
// add up digits without checking them again. The C library then converts the fields, and comparing
// them before and after finds values out of range; *seconds is written only once everything has
// passed.
bool parse_start_time(const char* text, int64_t* seconds) {
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    // sizeof counts the terminating null, so the text must have exactly 19 characters.
    if (std::strlen(text) != sizeof kShape - 1) return false;
    for (size_t i = 0; kShape[i]; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    auto field = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so year 2000, month 03 is stored as 100
    // and 2.
    tm.tm_year = field(0, 4) - 1900;
    tm.tm_mon = field(5, 2) - 1;
    tm.tm_mday = field(8, 2);
    tm.tm_hour = field(11, 2);
    tm.tm_min = field(14, 2);
    tm.tm_sec = field(17, 2);
    // Copied before the conversion, which rewrites tm in place.
    const std::tm asked = tm;
#ifdef _WIN32
    const std::time_t t = _mkgmtime(&tm);
#else
    const std::time_t t = timegm(&tm);
#endif
    // timegm normalises 31 April to 1 May: a changed field was out of range.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
        tm.tm_hour != asked.tm_hour || tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec)
        return false;
    *seconds = static_cast<int64_t>(t);
    return true;
}
