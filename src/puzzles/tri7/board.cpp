// board.cpp: a board is made solved, one number per shared corner point, and
// then scrambled by turning each triangle a random number of times, so it can
// always be solved by turning back.
#include "puzzles/tri7/board.h"

#include <string>

#include "platform/inspect.h"
#include "platform/runtime.h"

Tri_record TRI[kTriCount];
Tri7Random tri7_random = rand16;

const TriPoint kTriSharedPoints[kSharedPoints] = {
    {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0},  // left edge, upwards
    {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6},  // base, left to right
    {6, 6}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {1, 1},  // right edge, upwards
    {2, 1},                                          // inner points
    {3, 1}, {3, 2},
    {4, 1}, {4, 2}, {4, 3},
    {5, 1}, {5, 2}, {5, 3}, {5, 4},
    {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5},
};

namespace {

std::string tri_json() {
    std::string out = "[";
    for (int i = 0; i < kTriCount; ++i) {
        if (i) out += ",";
        out += "{\"corner\":" + json_ints(TRI[i].corner, 3) + ",\"turns\":" + std::to_string(TRI[i].turns) + "}";
    }
    return out + "]";
}

// One draw scaled to 0..k-1; the product needs 32 bits.
int16_t draw(int16_t k) {
    return static_cast<int16_t>(static_cast<int32_t>(tri7_random()) * k / 32768);
}

bool same_point(TriPoint a, TriPoint b) { return a.line == b.line && a.place == b.place; }

}  // namespace

INSPECT("TRI", tri_json);

void tri_position(int16_t index, int16_t* row, int16_t* place) {
    int16_t r = 0;
    while (index < kTriCount - (r + 1) * (r + 1)) ++r;
    *row = r;
    *place = static_cast<int16_t>(index - (kTriCount - (r + 1) * (r + 1)));
}

int16_t tri_index(int16_t row, int16_t place) {
    return static_cast<int16_t>(kTriCount - (row + 1) * (row + 1) + place);
}

bool tri_upright(int16_t index) {
    int16_t row, place;
    tri_position(index, &row, &place);
    return place % 2 == 0;
}

TriPoint tri_corner_point(int16_t index, int16_t slot) {
    int16_t r, p;
    tri_position(index, &r, &p);
    const int16_t q = static_cast<int16_t>(p / 2);
    const int16_t below = static_cast<int16_t>(r + 1), right = static_cast<int16_t>(q + 1);
    if (p % 2 == 0) {
        switch (slot) {
        case 0: return {r, q};
        case 1: return {below, q};
        default: return {below, right};
        }
    }
    switch (slot) {
    case 0: return {r, q};
    case 1: return {below, right};
    default: return {r, right};
    }
}

void Rotate_tri(int16_t index) {
    int16_t* c = TRI[index].corner;
    const int16_t last = c[2];
    c[2] = c[1];
    c[1] = c[0];
    c[0] = last;
}

void Init_tri() {
    const int16_t top = static_cast<int16_t>(3 + draw(4));

    for (const TriPoint& point : kTriSharedPoints) {
        const int16_t value = static_cast<int16_t>(1 + draw(top));
        for (int16_t i = 0; i < kTriCount; ++i)
            for (int16_t slot = 0; slot < 3; ++slot)
                if (same_point(tri_corner_point(i, slot), point)) TRI[i].corner[slot] = value;
    }

    // The three outer corners belong to one triangle each and are never
    // checked; each repeats the far corner of the inverted neighbour.
    TRI[48].corner[0] = TRI[46].corner[1];
    TRI[0].corner[1] = TRI[1].corner[2];
    TRI[12].corner[2] = TRI[11].corner[0];

    // No test afterwards: a scramble may leave the board solved.
    for (int16_t i = 0; i < kTriCount; ++i) {
        const int16_t t = draw(3);
        TRI[i].turns = t;
        for (int16_t k = 0; k < t; ++k) Rotate_tri(i);
    }
}

int16_t Check_tri() {
    for (const TriPoint& point : kTriSharedPoints) {
        const int16_t* first = nullptr;
        for (int16_t i = 0; i < kTriCount; ++i) {
            for (int16_t slot = 0; slot < 3; ++slot) {
                if (!same_point(tri_corner_point(i, slot), point)) continue;
                const int16_t* number = &TRI[i].corner[slot];
                if (!first)
                    first = number;
                else if (*number != *first)
                    return 0;
            }
        }
    }
    return 1;
}
