// png_write.cpp: 4-bit paletted PNG through libpng.
#include "hosts/common/png_write.h"

#include "hosts/common/replace_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Packs colour indices two to a byte and has libpng write them as a 4-bit paletted PNG.
// write_indexed_png prepares the palette and the packed rows first, then encode runs on the file
// that write_file_replacing opens. A fatal libpng error goes to on_png_error, which keeps the
// message in encode's PngError and jumps back to encode's setjmp, where the structures are freed
// and the message is passed on.
struct PngError {
    std::string message;
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    error->message = message;
    // libpng requires that its error handler does not return.
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Kept apart from the caller's locals because of the longjmp.
bool encode(std::FILE* file, int width, int height, const std::vector<png_byte>& packed,
            const png_color* colours, std::string* error) {
    PngError failure;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
    if (!png) {
        *error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first and non-zero after a jump from on_png_error. An empty message here
    // means that the info structure could not be made.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = failure.message.empty() ? "out of memory" : failure.message;
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 16);
    png_write_info(png, info);
    const size_t stride = (width + 1) / 2;
    for (int y = 0; y < height; ++y) png_write_row(png, packed.data() + y * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_indexed_png(const std::string& path, int width, int height, const uint8_t* pixels,
                       const Rgb* palette, std::string* error) {
    png_color colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};

    // Two pixels a byte, the left one in the high nibble.
    const size_t stride = (width + 1) / 2;
    // Starts as zeros because the nibbles are ORed in: indices 3 and 10 become 0x3A. With an odd
    // width the last low nibble of a row stays 0.
    std::vector<png_byte> packed(stride * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            packed[y * stride + x / 2] |= static_cast<png_byte>((pixels[y * width + x] & 15) << (x % 2 ? 0 : 4));

    return write_file_replacing(
        path, [&](std::FILE* file) { return encode(file, width, height, packed, colours, error); }, error);
}
