// shown_name.cpp: names escaped and shortened for messages.
#include "files/shown_name.h"

#include <vector>

#include "ground/cp437.h"

namespace {

void escape_bytes(const std::string& bytes, std::string* out) {
    static const char kHex[] = "0123456789ABCDEF";
    for (const unsigned char c : bytes) {
        *out += "\\x";
        *out += kHex[c >> 4];
        *out += kHex[c & 15];
    }
}

}  // namespace

std::string shown_name(const std::string& name) {
    std::string shown;
    size_t characters = 0;
    std::vector<size_t> starts;  // where each character begins in `shown`
    for (size_t at = 0; at < name.size();) {
        const size_t from = at;
        char32_t c = 0;
        starts.push_back(shown.size());
        ++characters;
        if (next_utf8(name, &at, &c) && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0)) {
            shown.append(name, from, at - from);
        } else {
            // A malformed sequence must still use up at least one byte, or the loop would never
            // end.
            if (at == from) at = from + 1;
            // Every byte of a rejected character is escaped: U+0085 arrives as two bytes and
            // becomes \xC2\x85.
            escape_bytes(name.substr(from, at - from), &shown);
        }
    }
    if (characters <= kShownNameMost) return shown;
    // For 130 characters, starts[13] keeps the last 117, which with the dots makes 120. The cut
    // falls between characters, never inside an escape.
    return "..." + shown.substr(starts[characters - (kShownNameMost - 3)]);
}
