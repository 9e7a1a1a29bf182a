// pcx_write.h: writes one-bit-per-pixel PCX pictures, and the hand-made byte
// streams the loader's tests need.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of one bit plane: rows of packed pixels, leftmost in bit 7.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;  // height rows of row_bytes()

    Bitmap(int w, int h) : width(w), height(h), bits(static_cast<size_t>(row_bytes()) * h) {}
    int row_bytes() const { return (width + 7) / 8; }
    uint8_t* row(int y) { return &bits[static_cast<size_t>(y) * row_bytes()]; }
    const uint8_t* row(int y) const { return &bits[static_cast<size_t>(y) * row_bytes()]; }
    bool get(int x, int y) const { return row(y)[x / 8] & (0x80 >> (x % 8)); }
    void set(int x, int y, bool on) {
        uint8_t& byte = row(y)[x / 8];
        byte = on ? byte | (0x80 >> (x % 8)) : byte & ~(0x80 >> (x % 8));
    }
};

// The fields of the 128-byte header; the rest is a plain monochrome header.
struct PcxHeader {
    uint8_t manufacturer = 10;
    uint16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    uint16_t bytes_per_line = 0;
};

PcxHeader header_for(const Bitmap& picture);
std::vector<uint8_t> header_bytes(const PcxHeader& header);

// Run-length encoding of one row, runs never crossing the row's end.
void encode_row(const uint8_t* row, int count, std::vector<uint8_t>& out);
std::vector<uint8_t> encode(const Bitmap& picture);  // header and every row

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);
// The same picture as a plain netpbm bitmap (P4), for the tests to compare with.
bool write_pbm(const std::string& path, const Bitmap& picture);
