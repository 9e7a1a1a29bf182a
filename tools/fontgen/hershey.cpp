// hershey.cpp: reading a Hershey font in the JHF text format. A glyph is a
// five-digit number, a three-digit count of coordinate pairs, then the pairs
// as letters offset from 'R'; the first pair is the left and right extent and
// " R" lifts the pen. Long glyphs may continue on following lines.
#include "hershey.h"

#include <cstdlib>
#include <fstream>

bool read_hershey(const std::string& path, std::vector<HersheyGlyph>* glyphs, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line, record;
    int number = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++number;
        if (record.empty() && line.empty()) continue;
        record += line;
        if (record.size() < 8) {
            *error = path + ":" + std::to_string(number) + ": short glyph header";
            return false;
        }
        const int pairs = std::atoi(record.substr(5, 3).c_str());
        const size_t wanted = 8 + 2 * static_cast<size_t>(pairs);
        if (record.size() < wanted) continue;  // continues on the next line
        if (pairs < 1) {
            *error = path + ":" + std::to_string(number) + ": glyph without extents";
            return false;
        }
        HersheyGlyph g;
        g.left = record[8] - 'R';
        g.right = record[9] - 'R';
        for (int i = 1; i < pairs; ++i) {
            const char cx = record[8 + 2 * i], cy = record[9 + 2 * i];
            const bool up = cx == ' ' && cy == 'R';
            g.pen_up.push_back(up);
            g.xs.push_back(up ? 0 : cx - 'R');
            g.ys.push_back(up ? 0 : cy - 'R');
        }
        glyphs->push_back(std::move(g));
        record.clear();
    }
    if (!record.empty()) {
        *error = path + ": file ends inside a glyph";
        return false;
    }
    return true;
}
