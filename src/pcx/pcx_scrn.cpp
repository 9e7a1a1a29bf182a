// pcx_scrn.cpp: the splash picture reader. Only one band of 50 rows is held at
// a time, as an image block ready for putimage; the file is read a byte at a
// time through the buffered reader.
#include "pcx/pcx_scrn.h"

#include <cstdlib>
#include <cstring>

#include "files/open_file.h"
#include "platform/graphics.h"

namespace {

constexpr int kHeaderBytes = 128;
constexpr int16_t kBandRows = 50;
constexpr int16_t kLeft = 120;
constexpr int16_t kTop = 25;
constexpr int16_t kScreenBottom = 349;

// Bigger than these and the picture makes no sense here: the band size,
// formed in 16 bits, would wrap, or the picture would leave the screen.
constexpr uint16_t kMaxBytesPerLine = 327;
constexpr uint32_t kMaxWidth = 520;

unsigned char PcxHeader[kHeaderBytes];
uint16_t Width;
uint16_t Height;
uint16_t BytesPerLine;

uint16_t header_word(int offset) {
    return static_cast<uint16_t>(PcxHeader[offset] | PcxHeader[offset + 1] << 8);
}

void put_word(unsigned char* at, uint16_t value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>(value >> 8);
}

// putimage reads each row as four slices of a width's worth of bytes, so the
// band must hold at least that much per row; a picture that leaves the
// screen or whose band size would wrap is not drawn at all.
bool header_fits() {
    const uint16_t x_min = header_word(4), y_min = header_word(6);
    const uint16_t x_max = header_word(8), y_max = header_word(10);
    if (x_max < x_min || y_max < y_min) return false;
    const uint32_t width = uint32_t{x_max} - x_min + 1;
    if (width > kMaxWidth) return false;
    if (BytesPerLine > kMaxBytesPerLine) return false;
    return BytesPerLine >= (width - 1) / 8 + 1;
}

}  // namespace

int16_t ReadPcxLine(unsigned char* line, std::FILE* file) {
    const int slot = 4 * BytesPerLine;
    std::memset(line, 0, slot);
    int i = 0;
    while (i < BytesPerLine) {
        // At the end of the file every read gives 0xFF, the low byte of EOF.
        const unsigned char b = static_cast<unsigned char>(std::fgetc(file));
        if ((b & 0xC0) == 0xC0) {
            const unsigned char v = static_cast<unsigned char>(std::fgetc(file));
            const int count = b & 0x3F;
            // A run may spill into the row's later slices; past the slot it is dropped.
            for (int n = 0; n < count; ++n)
                if (i + n < slot) line[i + n] = v;
            i += count;
        } else {
            line[i++] = b;
        }
    }
    return static_cast<int16_t>(i);
}

void UnpackPcxFile(unsigned char* buffer, std::FILE* file) {
    const int row_bytes = 4 * BytesPerLine;
    put_word(buffer, static_cast<uint16_t>(Width - 1));
    put_word(buffer + 2, kBandRows - 1);

    int32_t band_top = kTop;
    int16_t k = 0;
    for (uint16_t row = 0; row < Height; ++row) {
        ReadPcxLine(buffer + 4 + row_bytes * k, file);
        if (++k == kBandRows) {
            putimage(kLeft, static_cast<int16_t>(band_top), buffer, OR_PUT);
            band_top += kBandRows;
            k = 0;
            // Nothing further would show: a band below the screen is cut away whole.
            if (band_top > kScreenBottom) return;
        }
    }
    if (k > 0) {
        put_word(buffer + 2, static_cast<uint16_t>(k - 1));
        putimage(kLeft, static_cast<int16_t>(band_top), buffer, OR_PUT);
    }
}

int16_t Draw_a_pcx_screen(const char* filename) {
    // Only a regular file: a pipe of that name would hang start-up, and a
    // folder cannot be opened as a file.
    std::FILE* file = open_to_read(filename);
    if (file == nullptr) return 0;

    if (std::fread(PcxHeader, 1, kHeaderBytes, file) == kHeaderBytes && PcxHeader[0] == 10) {
        Width = static_cast<uint16_t>(header_word(8) - header_word(4) + 1);
        Height = static_cast<uint16_t>(header_word(10) - header_word(6) + 1);
        BytesPerLine = header_word(66);
        if (header_fits()) {
            const uint16_t band_bytes = static_cast<uint16_t>(4 * BytesPerLine * kBandRows + 4);
            auto* buffer = static_cast<unsigned char*>(std::malloc(band_bytes));
            if (buffer != nullptr) {
                UnpackPcxFile(buffer, file);
                std::free(buffer);
            }
        }
    }
    std::fclose(file);
    return 1;
}
