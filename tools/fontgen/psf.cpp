// psf.cpp: reading a gzip-compressed console font (PSF version 1 or 2).
#include "psf.h"

#include <zlib.h>

namespace {

// Chunks are appended until gzread returns 0 at the end of the data; a negative result is a read
// error and makes the function false, with the bytes read so far left in the vector. zlib passes a
// file without a gzip header through unchanged, so an uncompressed font loads too.
bool read_all(const std::string& path, std::vector<uint8_t>* bytes) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t chunk[4096];
    int got;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0) bytes->insert(bytes->end(), chunk, chunk + got);
    const bool ok = got == 0;
    gzclose(file);
    return ok;
}

// The caller must have checked that four bytes exist at the offset. The top byte is widened to
// unsigned before its shift so that it cannot land in an int's sign bit.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// One UTF-8 sequence from the PSF2 table; advances *at. 0xFFFFFFFF if malformed.
uint32_t utf8_at(const std::vector<uint8_t>& b, size_t* at) {
    const uint8_t lead = b[(*at)++];
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFFFFFF;
    // The mask keeps the lead byte's payload bits: E2 96 88 has extra = 2, mask 0x0F, and gives 2,
    // then 0x96, then 0x2588.
    uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    while (extra-- > 0) {
        // The offending byte is not consumed, so a terminator that cuts a sequence short is still
        // seen by read_psf.
        if (*at >= b.size() || (b[*at] & 0xC0) != 0x80) return 0xFFFFFFFF;
        cp = cp << 6 | (b[(*at)++] & 0x3F);
    }
    return cp;
}

}  // namespace

bool read_psf(const std::string& path, PsfFont* font, std::string* error) {
    std::vector<uint8_t> b;
    if (!read_all(path, &b)) {
        *error = "cannot read " + path;
        return false;
    }
    size_t glyph_count = 0, glyph_bytes = 0, offset = 0;
    bool has_table = false, psf2 = false;
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        glyph_count = (b[2] & 0x01) ? 512 : 256;
        has_table = (b[2] & 0x06) != 0;
        font->width = 8;
        font->height = b[3];
        glyph_bytes = b[3];
        offset = 4;
    } else if (b.size() >= 32 && le32(b, 0) == 0x864AB572) {
        psf2 = true;
        offset = le32(b, 8);
        has_table = (le32(b, 12) & 1) != 0;
        glyph_count = le32(b, 16);
        glyph_bytes = le32(b, 20);
        font->height = static_cast<int>(le32(b, 24));
        font->width = static_cast<int>(le32(b, 28));
    } else {
        *error = path + " is not a PSF font";
        return false;
    }
    // Rows are padded to whole bytes: a width of 9 takes 2 bytes.
    font->bytes_per_row = (font->width + 7) / 8;
    if (font->height <= 0 || glyph_bytes != static_cast<size_t>(font->height * font->bytes_per_row) ||
        offset + glyph_count * glyph_bytes > b.size()) {
        *error = path + ": bad glyph geometry";
        return false;
    }
    for (size_t g = 0; g < glyph_count; ++g) {
        const auto start = b.begin() + static_cast<long>(offset + g * glyph_bytes);
        font->glyphs.emplace_back(start, start + static_cast<long>(glyph_bytes));
    }
    if (!has_table) {
        *error = path + " has no Unicode table";
        return false;
    }
    // Each glyph's entry lists its code points, then sequences (which we do
    // not need), and ends with a terminator.
    size_t at = offset + glyph_count * glyph_bytes;
    // A table that ends early is not an error; the remaining glyphs just get no code points.
    for (size_t g = 0; g < glyph_count && at < b.size(); ++g) {
        bool in_sequence = false;
        while (at < b.size()) {
            uint32_t cp;
            if (psf2) {
                // 0xFF and 0xFE never occur in UTF-8, so they are tested before decoding.
                if (b[at] == 0xFF) { ++at; break; }
                if (b[at] == 0xFE) { ++at; in_sequence = true; continue; }
                cp = utf8_at(b, &at);
            } else {
                if (at + 1 >= b.size()) { at = b.size(); break; }
                cp = b[at] | b[at + 1] << 8;
                at += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) { in_sequence = true; continue; }
            }
            // emplace keeps the first glyph when several claim the same code point.
            if (!in_sequence && cp != 0xFFFFFFFF) font->glyph_of.emplace(cp, static_cast<int>(g));
        }
    }
    return true;
}
