// pcx_write.cpp: the encoder of our PCX pictures.
#include "pcx_write.h"

#include <cstdio>

namespace {
void put_word(std::vector<uint8_t>& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}
}  // namespace

PcxHeader header_for(const Bitmap& picture) {
    PcxHeader header;
    header.x_max = static_cast<uint16_t>(picture.width - 1);
    header.y_max = static_cast<uint16_t>(picture.height - 1);
    header.bytes_per_line = static_cast<uint16_t>(picture.row_bytes());
    return header;
}

std::vector<uint8_t> header_bytes(const PcxHeader& header) {
    std::vector<uint8_t> out(128, 0);
    out[0] = header.manufacturer;
    out[1] = 5;  // version 3.0 and later
    out[2] = 1;  // run-length encoded
    out[3] = 1;  // one bit per pixel
    put_word(out, 4, header.x_min);
    put_word(out, 6, header.y_min);
    put_word(out, 8, header.x_max);
    put_word(out, 10, header.y_max);
    put_word(out, 12, 96);  // dots per inch
    put_word(out, 14, 96);
    // Palette: entry 0 black, entry 1 white; other readers show it that way.
    for (int i = 19; i < 22; ++i) out[i] = 0xFF;
    out[65] = 1;  // one plane
    put_word(out, 66, header.bytes_per_line);
    put_word(out, 68, 1);  // a colour palette
    return out;
}

void encode_row(const uint8_t* row, int count, std::vector<uint8_t>& out) {
    int i = 0;
    while (i < count) {
        int run = 1;
        while (i + run < count && run < 63 && row[i + run] == row[i]) ++run;
        // A lone byte goes as it is unless its top bits would read as a count.
        if (run > 1 || (row[i] & 0xC0) == 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
        out.push_back(row[i]);
        i += run;
    }
}

std::vector<uint8_t> encode(const Bitmap& picture) {
    std::vector<uint8_t> out = header_bytes(header_for(picture));
    for (int y = 0; y < picture.height; ++y) encode_row(picture.row(y), picture.row_bytes(), out);
    return out;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool write_pbm(const std::string& path, const Bitmap& picture) {
    const std::string head = "P4\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n";
    std::vector<uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), picture.bits.begin(), picture.bits.end());
    return write_file(path, bytes);
}
