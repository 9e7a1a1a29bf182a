// hershey.h: reading a Hershey font in the JHF text format.
#pragma once

#include <string>
#include <vector>

struct HersheyGlyph {
    int left = 0, right = 0;
    std::vector<int> xs, ys;  // a point with pen_up set lifts the pen
    std::vector<bool> pen_up;
};

// The glyphs in file order; on failure returns false with *error set.
bool read_hershey(const std::string& path, std::vector<HersheyGlyph>* glyphs, std::string* error);
