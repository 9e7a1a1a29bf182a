// png_write.cpp: the PNG chunks by hand, the pixels deflated by zlib.
#include "hosts/common/png/png_write.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "hosts/common/base/output_file.h"

namespace {

// Builds whole PNG files in memory, then hands the bytes to write_output_file. Each encoder packs
// its pixels into rows led by a filter byte, and png_file deflates them and sets the chunks in the
// order the format requires. Numbers go out high byte first, whatever the machine's own order.
void put_u32(std::string* out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out->push_back(static_cast<char>(value >> shift));
}

void chunk(std::string* out, const char type[5], const std::string& data) {
    put_u32(out, static_cast<uint32_t>(data.size()));
    // The length counts the data alone, but the checksum covers the type as well: IHDR has length
    // 13 and a checksum over 17 bytes.
    const size_t start = out->size();
    out->append(type, 4);
    out->append(data);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out->data() + start), out->size() - start);
    put_u32(out, static_cast<uint32_t>(crc));
}

// rows: each row its filter byte (0, none) and then its bytes.
std::string png_file(int width, int height, int bit_depth, int colour_type, const std::string& palette,
                     const std::vector<uint8_t>& rows) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put_u32(&header, static_cast<uint32_t>(width));
    put_u32(&header, static_cast<uint32_t>(height));
    header += static_cast<char>(bit_depth);
    header += static_cast<char>(colour_type);
    header.append(3, '\0');   // deflate, adaptive filtering, no interlace
    chunk(&out, "IHDR", header);
    // A palette has to come before the pixel data; RGB pictures pass an empty one and get no such
    // chunk.
    if (!palette.empty()) chunk(&out, "PLTE", palette);
    // compressBound gives the worst case, so the buffer is large enough for any rows. compress2
    // then sets `size` to the bytes really used, and the resize cuts off the rest.
    uLongf size = compressBound(rows.size());
    std::string deflated(size, '\0');
    compress2(reinterpret_cast<Bytef*>(deflated.data()), &size, rows.data(), rows.size(), Z_DEFAULT_COMPRESSION);
    deflated.resize(size);
    chunk(&out, "IDAT", deflated);
    chunk(&out, "IEND", "");
    return out;
}

bool write_bytes(const std::string& path, const std::string& bytes, std::string* error) {
    // A short write counts as a failure, so the callback returns true only when every byte was
    // taken.
    return write_output_file(
        path, [&](std::FILE* file) { return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
        error);
}

}  // namespace

std::string encode_indexed_png(int width, int height, const uint8_t* pixels, const Rgb* palette) {
    std::string colours;
    // Sixteen entries are read whatever the pixels use, so `palette` must hold that many.
    for (int i = 0; i < 16; ++i) {
        colours += static_cast<char>(palette[i].r);
        colours += static_cast<char>(palette[i].g);
        colours += static_cast<char>(palette[i].b);
    }
    // Two pixels a byte, the left one in the high nibble.
    const size_t stride = 1 + (width + 1) / 2;
    // The zeros matter: they are the filter bytes, and the nibbles are OR-ed into them. An odd
    // width rounds up, so 5 pixels take 1 + 3 bytes and the last low nibble stays 0.
    std::vector<uint8_t> rows(stride * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[y * stride + 1 + x / 2] |= static_cast<uint8_t>((pixels[y * width + x] & 15) << (x % 2 ? 0 : 4));
    // Four bits a pixel, colour type 3: indices into the palette.
    return png_file(width, height, 4, 3, colours, rows);
}

std::string encode_rgb_png(int width, int height, const uint32_t* pixels) {
    const size_t stride = 1 + static_cast<size_t>(width) * 3;
    std::vector<uint8_t> rows(stride * height, 0);
    for (int y = 0; y < height; ++y) {
        // Steps over the row's filter byte, which stays 0.
        uint8_t* row = &rows[y * stride + 1];
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            // The casts keep the low eight bits, so 0x00123456 is stored as 12, 34, 56 and the top
            // byte is dropped.
            row[x * 3] = static_cast<uint8_t>(pixel >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(pixel >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(pixel);
        }
    }
    // Eight bits a channel, colour type 2: plain RGB with no palette.
    return png_file(width, height, 8, 2, "", rows);
}

bool write_indexed_png(const std::string& path, int width, int height, const uint8_t* pixels,
                       const Rgb* palette, std::string* error) {
    return write_bytes(path, encode_indexed_png(width, height, pixels, palette), error);
}

bool write_rgb_png(const std::string& path, int width, int height, const uint32_t* pixels, std::string* error) {
    return write_bytes(path, encode_rgb_png(width, height, pixels), error);
}
