// fixtures.cpp: the loader's test pictures. Each shows one thing: band
// placement, odd sizes, the awkward runs, a file that ends early, and headers
// that make no sense. The tests know them by name.
#include "fixtures.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pcx_write.h"

namespace {

// Solid stripes give long runs; the rest is noisy enough to need literals,
// bytes that must be escaped, and differs on every row.
Bitmap pattern(int width, int height) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u;
            h ^= h >> 13;
            const bool on = y % 20 < 4 ? (y / 20 % 2 == 0) : (h * 2246822519u >> 29) < 3;
            picture.set(x, y, on);
        }
    return picture;
}

struct Writer {
    std::string dir;
    bool ok = true;

    void pcx(const char* name, const std::vector<uint8_t>& bytes) {
        ok = write_file(dir + "/" + name + ".pcx", bytes) && ok;
    }
    void pbm(const char* name, const Bitmap& picture) {
        ok = write_pbm(dir + "/" + name + ".pbm", picture) && ok;
    }
    void picture(const char* name, const Bitmap& picture) {
        pcx(name, encode(picture));
        pbm(name, picture);
    }
};

std::vector<uint8_t> with_header(const PcxHeader& header, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> bytes = header_bytes(header);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// Hand-made rows of 4 bytes: a literal, then a run that ends exactly at the
// line's end; and a row that is one run.
void runs_at_line_end(Writer& out) {
    Bitmap picture(32, 10);
    std::vector<uint8_t> body;
    for (int y = 0; y < picture.height; ++y) {
        uint8_t* row = picture.row(y);
        const uint8_t literal = static_cast<uint8_t>(0x11 * (y % 11));
        const uint8_t run = static_cast<uint8_t>(0xF0 >> (y % 5));
        if (y % 3 == 2) {
            row[0] = row[1] = row[2] = row[3] = run;
            body.insert(body.end(), {0xC4, run});
        } else {
            row[0] = literal;
            row[1] = row[2] = row[3] = run;
            body.insert(body.end(), {literal, 0xC3, run});
        }
    }
    out.pcx("run_at_line_end", with_header(header_for(picture), body));
    out.pbm("run_at_line_end", picture);
}

// Every row opens with a run of count 0, and another sits mid-row; neither
// writes anything.
void runs_of_count_zero(Writer& out) {
    const Bitmap picture = pattern(32, 10);
    std::vector<uint8_t> body;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.row(y);
        body.insert(body.end(), {0xC0, 0xFF});
        encode_row(row, 2, body);
        body.insert(body.end(), {0xC0, 0x5A});
        encode_row(row + 2, 2, body);
    }
    out.pcx("run_count_zero", with_header(header_for(picture), body));
    out.pbm("run_count_zero", picture);
}

// 16 pixels, 2 bytes a row. Row 0 ends in a run that spills into the second
// slice; rows 1 and 49 are runs of 63 of which only the row's 8-byte slot is
// kept (row 49 is the band's last, so a kept overflow would leave the
// buffer); row 2 is plain; the rest are clear.
void runs_that_spill(Writer& out) {
    PcxHeader header;
    header.x_max = 15;
    header.y_max = 49;
    header.bytes_per_line = 2;
    std::vector<uint8_t> body = {0x00, 0xC3, 0xF0, 0xFF, 0x81, 0x0F, 0x0F};
    for (int y = 3; y < 49; ++y) body.insert(body.end(), {0x00, 0x00});
    body.insert(body.end(), {0xFF, 0x81});
    out.pcx("run_spill", with_header(header, body));
}

// The picture ends at the start of row 70 of 120.
void truncated(Writer& out) {
    const Bitmap picture = pattern(400, 120);
    std::vector<uint8_t> bytes = header_bytes(header_for(picture));
    for (int y = 0; y < 70; ++y) encode_row(picture.row(y), picture.row_bytes(), bytes);
    out.pcx("truncated", bytes);
    out.pbm("truncated", picture);
}

void headers_that_make_no_sense(Writer& out) {
    const Bitmap picture = pattern(400, 300);
    std::vector<uint8_t> bytes = encode(picture);

    std::vector<uint8_t> bad_mark = bytes;
    bad_mark[0] = 11;
    out.pcx("bad_first_byte", bad_mark);
    out.pcx("short_header", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100));
    out.pcx("empty", {});

    // The widest band that fits in 16 bits: drawn, though its rows do not
    // line up with the image block.
    PcxHeader widest;
    widest.x_max = 519;
    widest.y_max = 49;
    widest.bytes_per_line = 327;
    const std::vector<uint8_t> set_row(327, 0xFF);
    std::vector<uint8_t> wide_body;
    for (int y = 0; y < 50; ++y) encode_row(set_row.data(), 327, wide_body);
    out.pcx("bpl_327", with_header(widest, wide_body));

    struct Absurd {
        const char* name;
        uint16_t x_min, y_min, x_max, y_max, bytes_per_line;
    };
    const Absurd absurd[] = {
        {"bpl_328", 0, 0, 519, 49, 328},
        {"width_521", 0, 0, 520, 49, 66},
        {"xmax_below_xmin", 10, 0, 9, 49, 50},
        {"ymax_below_ymin", 0, 10, 399, 5, 50},
        {"bpl_below_width", 0, 0, 399, 49, 49},
    };
    const std::vector<uint8_t> body(bytes.begin() + 128, bytes.end());
    for (const Absurd& a : absurd) {
        PcxHeader header;
        header.x_min = a.x_min;
        header.y_min = a.y_min;
        header.x_max = a.x_max;
        header.y_max = a.y_max;
        header.bytes_per_line = a.bytes_per_line;
        out.pcx(a.name, with_header(header, body));
    }

    // 65535 rows and nothing after the header: every row reads as set pixels,
    // far past the bottom of the screen.
    PcxHeader tall = header_for(picture);
    tall.y_max = 65534;
    out.pcx("height_65535", header_bytes(tall));
}

}  // namespace

bool write_fixtures(const std::string& dir) {
    Writer out{dir};
    out.picture("picture_400x300", pattern(400, 300));

    // Odd sizes: 13 pixels wide with the three spare bits set, which must not
    // show, and a header whose corner is not at 0, 0.
    Bitmap narrow = pattern(13, 120);
    for (int y = 0; y < narrow.height; ++y) narrow.row(y)[1] |= 0x07;
    PcxHeader narrow_header = header_for(narrow);
    narrow_header.x_min = 5;
    narrow_header.x_max = 17;
    narrow_header.y_min = 7;
    narrow_header.y_max = 126;
    std::vector<uint8_t> narrow_bytes = encode(narrow);
    const std::vector<uint8_t> narrow_head = header_bytes(narrow_header);
    std::copy(narrow_head.begin(), narrow_head.end(), narrow_bytes.begin());
    out.pcx("rows_120", narrow_bytes);
    out.pbm("rows_120", narrow);

    out.picture("rows_30", pattern(57, 30));

    runs_at_line_end(out);
    runs_of_count_zero(out);
    runs_that_spill(out);
    truncated(out);
    headers_that_make_no_sense(out);
    return out.ok;
}
