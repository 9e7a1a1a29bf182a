// recording_fields.cpp: the words of a recording's header.
#include "recordings/recording_fields.h"

#include <cstdio>
#include <ctime>

#include "ground/calendar.h"

// Writes two digits a byte, the high half first, so 0x4A gives "4a". Taking each byte as unsigned
// char matters: a plain char may be signed, and a byte from 0x80 up would then index kHex with a
// negative number.
std::string hex_of_bytes(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char c : bytes) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
    }
    return hex;
}

// Digits of either case are read: "4A" gives 4 << 4 | 10, which is 74. An odd length is refused
// before *bytes is touched, but a bad digit leaves what was decoded ahead of it there, so the
// bytes count only when the result is true.
bool bytes_of_hex(const std::string& hex, std::string* bytes) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (hex.size() % 2) return false;
    bytes->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return false;
        *bytes += static_cast<char>(high << 4 | low);
    }
    return true;
}

bool parse_script_time(const std::string& text, int64_t* seconds) {
    // 'd' stands for any digit and every other character for itself. sizeof counts the closing
    // NUL, hence the 1 taken off: 19 characters. Once the shape holds, field() meets nothing but
    // digits.
    static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != sizeof kShape - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
    }
    auto field = [&](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm tm{};
    tm.tm_year = field(0, 4) - 1900;
    tm.tm_mon = field(5, 2) - 1;
    tm.tm_mday = field(8, 2);
    tm.tm_hour = field(11, 2);
    tm.tm_min = field(14, 2);
    tm.tm_sec = field(17, 2);
    // Copied first because the conversion rewrites tm in place. The comparison below is the whole
    // range check: 30 February comes back as a day in March, so its month differs and the text is
    // refused with *seconds untouched.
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

std::string script_time(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    utc_time_of(t, &utc);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

namespace {

// Made on first use, so that the words handed down during the program's
// start find it whatever the order of starting.
std::vector<std::string>& handed_words() {
    static std::vector<std::string> words;
    return words;
}

}  // namespace

// Replaces the whole list. puzzle_word returns pointers into these strings, so one taken before a
// call here must not be used after it.
void set_puzzle_words(const std::vector<std::string>& words) { handed_words() = words; }

const char* puzzle_word(long game) {
    const std::vector<std::string>& words = handed_words();
    // Games count from 1 and the vector from 0, so game 2 reads words[1]. Until words are handed
    // down every number gives nullptr.
    return game >= 1 && game <= static_cast<long>(words.size()) ? words[game - 1].c_str() : nullptr;
}

int puzzle_of_word(const std::string& word) {
    const std::vector<std::string>& words = handed_words();
    for (size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return static_cast<int>(i) + 1;
    return 0;
}

std::string puzzle_words_listed() {
    const std::vector<std::string>& words = handed_words();
    std::string listed;
    // The test for the first word comes before the one for the last, so a list of one word gets no
    // " or " in front of it.
    for (size_t i = 0; i < words.size(); ++i)
        listed += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return listed;
}

bool is_deal_code(const std::string& text) {
    if (text.size() != 14) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Remainder 4 falls on indexes 4 and 9, the two dashes; the other twelve places take a
        // digit or A to F. Lower case is refused.
        const bool ok = i % 5 == 4 ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        if (!ok) return false;
    }
    return true;
}
