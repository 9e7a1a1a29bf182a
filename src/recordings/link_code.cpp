// link_code.cpp: a recording's text in the link's compact coding and back.
#include "recordings/link_code.h"

#include <cstdint>
#include <vector>

namespace {

// Rewrites a recording as four runs that deflate well: one op byte per line, then the waits, the
// pointer moves and the lines kept word for word. Coder and decoder advance the same pointer
// guess, so a move is stored as just its distance from that guess. The decoder first checks the
// ops, which tell how many numbers follow, then reads those numbers, and then walks the ops again
// to rebuild the lines in order.
enum Op : unsigned char { kKept, kWait, kMove, kFirstButton };
// A line's op is kFirstButton plus its index here, so "up right" is 3 + 3 = 6. Reordering the list
// would change the meaning of links already made.
const char* const kButtonLines[] = {"down left", "up left", "down right", "up right", "down middle", "up middle"};
constexpr uint32_t kMostWait = 999999999;
constexpr uint32_t kMostPlace = 65535;

// Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes AC 02.
void put_varint(std::string* out, uint32_t value) {
    while (value >= 0x80) {
        *out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    *out += static_cast<char>(value);
}

// Small distances of either sign get small codes: 0, -1, 1, -2 become 0, 1, 2, 3.
uint32_t zigzag(int64_t value) { return static_cast<uint32_t>(value >= 0 ? value * 2 : -value * 2 - 1); }
int64_t unzigzag(uint32_t value) { return value & 1 ? -static_cast<int64_t>(value / 2) - 1 : value / 2; }

// A number as the coding takes it: digits with no leading zero, up to MOST.
bool number_of(const std::string& digits, uint32_t most, uint32_t* value) {
    // A number must come back exactly as written. "007" would return as "7", so such a line is
    // kept whole instead.
    if (digits.empty() || digits.size() > 9 || (digits[0] == '0' && digits.size() > 1)) return false;
    uint64_t got = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return false;
        got = got * 10 + static_cast<uint64_t>(c - '0');
    }
    if (got > most) return false;
    *value = static_cast<uint32_t>(got);
    return true;
}

// The pointer's place guessed from its last two.
struct Guess {
    // From 110 50 with a step of 10 0 the guess is 120 50, so a move to 120 51 is stored as 0 and
    // 1. All zeros at the start, so the first move is stored as its own place.
    int64_t x = 0, y = 0, step_x = 0, step_y = 0;
    void moved_to(int64_t to_x, int64_t to_y) {
        // The steps are taken before x and y are overwritten.
        step_x = to_x - x;
        step_y = to_y - y;
        x = to_x;
        y = to_y;
    }
};

struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool varint(uint32_t* value) {
        uint64_t got = 0;
        // Five bytes at most, 35 bits; the 64-bit sum lets a value beyond 32 bits be seen and
        // refused.
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= bytes.size()) return false;
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            got |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) {
                if (got > UINT32_MAX) return false;
                *value = static_cast<uint32_t>(got);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

std::string coded_recording(const std::string& text) {
    std::string ops, waits, moves, kept;
    Guess guess;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        uint32_t value = 0, x = 0, y = 0;
        // For a move, the first space after "move " parts x from y; a shorter line just gives
        // npos.
        const size_t space = line.find(' ', 5);
        if (line.compare(0, 5, "wait ") == 0 && number_of(line.substr(5), kMostWait, &value)) {
            ops += static_cast<char>(kWait);
            put_varint(&waits, value);
            continue;
        }
        if (line.compare(0, 5, "move ") == 0 && space != std::string::npos &&
            number_of(line.substr(5, space - 5), kMostPlace, &x) && number_of(line.substr(space + 1), kMostPlace, &y)) {
            ops += static_cast<char>(kMove);
            // The guess may lie outside the screen, even below zero, so the difference is taken in
            // signed 64 bits.
            put_varint(&moves, zigzag(x - (guess.x + guess.step_x)));
            put_varint(&moves, zigzag(y - (guess.y + guess.step_y)));
            guess.moved_to(x, y);
            continue;
        }
        unsigned char op = kKept;
        for (unsigned char i = 0; i < 6; ++i)
            if (line == kButtonLines[i]) op = static_cast<unsigned char>(kFirstButton + i);
        ops += static_cast<char>(op);
        if (op == kKept) kept += line + "\n";
    }
    std::string out;
    // Only the ops need a count. "wait 5", "move 3 4", "down left" give 03, ops 01 02 03, wait 05,
    // moves 06 08.
    put_varint(&out, static_cast<uint32_t>(ops.size()));
    return out + ops + waits + moves + kept;
}

bool recording_of_coded(const std::string& coded, size_t most, std::string* text, std::string* error) {
    const std::string damaged = "the link is damaged (its recording's coding is broken)";
    const std::string too_long = "the link's recording is longer than " + std::to_string(most) + " bytes";
    Reader read{coded};
    uint32_t count = 0;
    // Each op takes a byte, so a count beyond the bytes left is false; this also bounds the memory
    // taken below.
    if (!read.varint(&count) || count > coded.size() - read.at) {
        *error = damaged;
        return false;
    }
    const std::string ops = coded.substr(read.at, count);
    read.at += count;
    std::vector<uint32_t> waits;
    size_t move_count = 0;
    for (const char op : ops) {
        if (op == kWait) {
            uint32_t value = 0;
            if (!read.varint(&value) || value > kMostWait) {
                *error = damaged;
                return false;
            }
            waits.push_back(value);
        } else if (op == kMove) {
            ++move_count;
        } else if (static_cast<unsigned char>(op) >= kFirstButton + 6) {
            *error = damaged;
            return false;
        }
    }
    std::vector<uint32_t> moves(2 * move_count);
    for (uint32_t& value : moves)
        if (!read.varint(&value)) {
            *error = damaged;
            return false;
        }
    text->clear();
    Guess guess;
    // The kept lines start where the last move number ended, so both number runs must have been
    // read by now.
    size_t next_wait = 0, next_move = 0, kept_at = read.at;
    for (const char op : ops) {
        if (op == kWait) {
            *text += "wait " + std::to_string(waits[next_wait++]) + "\n";
        } else if (op == kMove) {
            // x and y are read in separate statements, which fixes their order in the run.
            const int64_t x = guess.x + guess.step_x + unzigzag(moves[next_move++]);
            const int64_t y = guess.y + guess.step_y + unzigzag(moves[next_move++]);
            if (x < 0 || y < 0 || x > kMostPlace || y > kMostPlace) {
                *error = damaged;
                return false;
            }
            guess.moved_to(x, y);
            *text += "move " + std::to_string(x) + " " + std::to_string(y) + "\n";
        } else if (op == kKept) {
            const size_t end = coded.find('\n', kept_at);
            if (end == std::string::npos) {
                *error = damaged;
                return false;
            }
            text->append(coded, kept_at, end + 1 - kept_at);
            kept_at = end + 1;
        } else {
            *text += std::string(kButtonLines[op - kFirstButton]) + "\n";
        }
        // Checked after each line, so the text outgrows the limit by one line at most before it is
        // refused.
        if (text->size() > most) {
            *error = too_long;
            return false;
        }
    }
    // Bytes left over belong to no op.
    if (kept_at != coded.size()) {
        *error = damaged;
        return false;
    }
    return true;
}
