// grid.cpp: a puzzle is a random grid and the six values it gives; the border
// values are whatever the drawn grid makes, so any grid that gives them wins.
#include "puzzles/equal6/grid.h"

#include <string>

#include "platform/inspect.h"
#include "platform/runtime.h"

int32_t OPERAND[12];
int32_t EQUIDATA[kSquares];
int32_t EQUIRESULT[kLines];
int32_t EQUISTORE[kSquares];
Equal6Random equal6_random = rand16;

const EqualLine kEqualLines[kLines] = {
    {0, 1, 2, 0, 1},  {3, 4, 5, 2, 3},  {6, 7, 8, 4, 5},     // columns
    {0, 3, 6, 6, 7},  {1, 4, 7, 8, 9},  {2, 5, 8, 10, 11},  // rows
};

namespace {

std::string json_int32s(const int32_t* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

// One draw scaled to 0..n-1; the product fits 32 bits.
int32_t draw(int32_t n) { return static_cast<int32_t>(equal6_random()) * n / 32768; }

void set_square(int k, int32_t value) {
    EQUIDATA[k] = value;
    EQUISTORE[k] = value;
}

}  // namespace

INSPECT("OPERAND", [] { return json_int32s(OPERAND, 12); });
INSPECT("EQUIDATA", [] { return json_int32s(EQUIDATA, kSquares); });
INSPECT("EQUIRESULT", [] { return json_int32s(EQUIRESULT, kLines); });
INSPECT("EQUISTORE", [] { return json_int32s(EQUISTORE, kSquares); });

void Init_equals() {
    for (int32_t& op : OPERAND) op = draw(3);
    for (int k = 0; k < kSquares; ++k) set_square(k, draw(26));

    // From the second zero on, that square and every later one is drawn
    // again; a redrawn value is not looked at, so zeros can still repeat.
    int zeros = 0;
    for (int k = 0; k < kSquares; ++k) {
        if (EQUIDATA[k] == 0) ++zeros;
        if (zeros > 1) set_square(k, draw(26));
    }

    for (int i = 0; i < kLines; ++i) {
        const EqualLine& l = kEqualLines[i];
        EQUIRESULT[i] = Procf(l.a, l.b, l.c, l.op1, l.op2);
    }
    for (int32_t& square : EQUIDATA) square = kEmpty;
}

int32_t Procf(int16_t a, int16_t b, int16_t c, int16_t op1, int16_t op2) {
    const int32_t x = EQUIDATA[a], y = EQUIDATA[b], z = EQUIDATA[c];
    const int32_t p = OPERAND[op1], q = OPERAND[op2];
    if (q == kTimes) {
        const int32_t t = y * z;
        if (p == kPlus) return x + t;
        if (p == kMinus) return x - t;
        return x * t;
    }
    const int32_t t = p == kPlus ? x + y : p == kMinus ? x - y : x * y;
    return q == kPlus ? t + z : t - z;
}

int16_t lines_match() {
    for (int i = 0; i < kLines; ++i) {
        const EqualLine& l = kEqualLines[i];
        if (Procf(l.a, l.b, l.c, l.op1, l.op2) != EQUIRESULT[i]) return 0;
    }
    return 1;
}
