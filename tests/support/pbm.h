// pbm.h: the PCX loader's test pictures as the splash tool writes them beside
// each PCX file, a P4 netpbm bitmap: "P4 W H", one whitespace, then the rows,
// eight pixels a byte, the leftmost in the high bit, set pixels as 1.
#pragma once

#include <cstdio>
#include <string>

#include "support/file_bytes.h"

struct Pbm {
    int width = 0, height = 0;  // 0 when the file is missing or no such picture
    std::string bits;
    bool get(int x, int y) const {
        return static_cast<unsigned char>(bits[static_cast<size_t>(y) * ((width + 7) / 8) + x / 8]) & (0x80 >> (x % 8));
    }
};

// No test picture is larger than the screen; one that says so reads as none.
inline Pbm read_pbm_file(const std::string& path) {
    const std::string file = read_file_bytes(path);
    Pbm pbm;
    int offset = 0;
    if (std::sscanf(file.c_str(), "P4 %d %d%n", &pbm.width, &pbm.height, &offset) != 2 || pbm.width <= 0 ||
        pbm.width > 640 || pbm.height <= 0 || pbm.height > 350)
        return Pbm{};
    const size_t bytes = static_cast<size_t>((pbm.width + 7) / 8) * pbm.height;
    if (file.size() < static_cast<size_t>(offset) + 1 + bytes) return Pbm{};
    pbm.bits = file.substr(static_cast<size_t>(offset) + 1, bytes);
    return pbm;
}
