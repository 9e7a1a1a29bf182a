// calc.cpp: the calculator keeps every value in tenths and truncates every
// division toward zero, so 6.25 shows as 6.2. A pending operator is replaced,
// never applied, by the next one: 2 + 3 + 4 = gives 7.0.
#include "puzzles/equal6/calc.h"

#include <string>

#include "platform/inspect.h"

int32_t entry;
int32_t result;

INSPECT("entry", [] { return std::to_string(entry); });
INSPECT("result", [] { return std::to_string(result); });

namespace {
constexpr int32_t kTypingLimit = 10000000;    // 1,000,000.0: more digits are ignored
constexpr int32_t kResultLimit = 100000000;   // 10,000,000.0: larger results clear to 0
}  // namespace

void calc_reset(CalcState& state) {
    entry = 0;
    result = 0;
    state = CalcState{};
}

void calc_digit(int16_t digit, CalcState& state) {
    if (state.new_number) {
        state.new_number = false;
        entry = 0;
    }
    if (entry <= kTypingLimit) entry = entry * 10 + 10 * digit;
}

void calc_back() { entry = entry / 100 * 10; }

void calc_operator(int16_t op, CalcState& state) {
    result = entry;
    state.pending = op;
    state.new_number = true;
}

void calc_equals(CalcState& state) {
    // Worked out wide: a product or a long run of subtractions would
    // otherwise wrap round and slip past the limit test. A value that does not
    // fit, and division by zero, clear the calculator as too large a result does.
    const int64_t r = result, e = entry;
    int64_t value = 0;
    bool valid = true;
    switch (state.pending) {
    case 0: value = r + e; break;
    case 1: value = r - e; break;
    case 2: value = r * e / 10; break;
    default:
        if (e == 0) {
            valid = false;
        } else {
            value = r * 10 / e;
        }
        break;
    }
    if (!valid || value > kResultLimit || value < INT32_MIN) {
        entry = 0;
        result = 0;
    } else {
        entry = static_cast<int32_t>(value);
        if (state.pending < 2) result = entry;
    }
    state.new_number = true;
}
