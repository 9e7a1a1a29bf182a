// shots.cpp: PNG pictures of the screen.
#include "shots.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "hosts/common/ega_colour.h"
#include "hosts/common/png_write.h"
#include "hosts/common/replace_file.h"
#include "hosts/common/text_render.h"

namespace {

// Saves the screen as PNG pictures in pairs: one as RGB, scaled to the shot size, and one raw,
// with the screen's own pixels as indexes into a palette of 16 colours. The caller passes the
// screen to take_screenshots, which finds a name free for both files, builds and scales the
// picture, and then writes the two in turn. A step that fails returns false and ends the work
// there.
bool exists(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0;
}

bool encode_rgb(std::FILE* file, const ScreenImage& picture) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero, so a
    // failed write below ends in this branch. A null info comes here too, before setjmp is
    // reached.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            // Each cast keeps the low eight bits, so a pixel 0x00AA5500 becomes the bytes AA, 55,
            // 00 and its top byte is dropped.
            row[x * 3] = static_cast<png_byte>(pixel >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_raw_shot(const HostScreen& screen, const std::string& path, std::string* error) {
    Rgb palette[16];
    if (*screen.graphics_mode) {
        for (int i = 0; i < 16; ++i) palette[i] = ega_rgb(screen.palette[i] & 63);
        // The mask keeps the page index at 0 or 1, whatever else the game's variable holds.
        return write_indexed_png(path, kScreenWidth, kScreenHeight, screen.pages[*screen.visual_page & 1],
                                 palette, error);
    }
    // Text mode has its own fixed palette; screen.palette counts only in graphics mode.
    for (int i = 0; i < 16; ++i) palette[i] = ega_rgb(kTextModePalette[i]);
    std::vector<uint8_t> pixels(kTextPixelWidth * kTextPixelHeight);
    render_text_console(screen.text_cells, true, pixels.data());
    return write_indexed_png(path, kTextPixelWidth, kTextPixelHeight, pixels.data(), palette, error);
}

// Written beside the target and renamed into place, as every picture is.
bool write_rgb_png(const std::string& path, const ScreenImage& picture, std::string* error) {
    return write_file_replacing(
        path,
        [&](std::FILE* file) {
            if (encode_rgb(file, picture)) return true;
            *error = "cannot encode the picture";
            return false;
        },
        error);
}

bool take_screenshots(const HostScreen& screen, std::string* written, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "quibbex-%Y%m%d-%H%M%S", &local);
    std::string base = stamp;
    // Both names must be free, so that the pair shares one base. A second shot within the same
    // second gets "-2", the next "-3".
    for (int n = 2; exists(base + ".png") || exists(base + "-raw.png"); ++n)
        base = std::string(stamp) + "-" + std::to_string(n);

    ScreenImage picture, scaled;
    build_picture(screen, true, false, &picture);
    sharp_scale(picture, kShotWidth, kShotHeight, &scaled);
    if (!write_rgb_png(base + ".png", scaled, error)) return false;
    // If this fails, the scaled picture already written stays, and *written is not set.
    if (!write_raw_shot(screen, base + "-raw.png", error)) return false;
    *written = base + ".png, " + base + "-raw.png";
    return true;
}
