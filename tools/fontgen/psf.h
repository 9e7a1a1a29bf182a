// psf.h: reading a gzip-compressed console font (PSF version 1 or 2) with
// its Unicode table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct PsfFont {
    int width = 0, height = 0;
    int bytes_per_row = 0;
    std::vector<std::vector<uint8_t>> glyphs;  // height * bytes_per_row bytes each
    std::map<uint32_t, int> glyph_of;          // Unicode code point -> glyph index
};

// Fills *font from the file; on failure returns false with *error set.
bool read_psf(const std::string& path, PsfFont* font, std::string* error);
