// stroke_font.h: the stroked triplex font as generated at build time, in its
// design units. x runs right, y down; the baseline is at y = 9 and the top of
// the capitals at y = -12, so capitals stand 21 units tall.
#pragma once

#include <cstdint>

inline constexpr int kStrokeFirstChar = 32;  // the font covers ASCII 32 to 126
inline constexpr int kStrokeLastChar = 126;
inline constexpr int kStrokeBaseline = 9;
inline constexpr int kStrokeCapTop = -12;
inline constexpr int8_t kStrokePenUp = -128;  // x of a point that lifts the pen

struct StrokePoint {
    int8_t x, y;
};

struct StrokeGlyph {
    int8_t left, right;  // the advance is right - left; points are drawn relative to left
    uint16_t first;      // index into kTriplexPoints
    uint16_t count;
};

extern const StrokeGlyph kTriplexGlyphs[kStrokeLastChar - kStrokeFirstChar + 1];
extern const StrokePoint kTriplexPoints[];
