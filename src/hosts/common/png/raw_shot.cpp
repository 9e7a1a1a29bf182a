// raw_shot.cpp: the screen as a paletted PNG.
#include "hosts/common/png/raw_shot.h"

#include <vector>

#include "hosts/common/base/ega_colour.h"
#include "hosts/common/base/text_render.h"
#include "hosts/common/png/png_write.h"

// Pairs sixteen colours with one index per pixel and hands both to write_indexed_png, whose result
// it returns. Graphics mode passes the chosen page straight on, while text mode first renders the
// cells into a buffer of its own.
bool write_raw_shot(const HostScreen& screen, const std::string& path, std::string* error) {
    Rgb palette[16];
    if (*screen.graphics_mode) {
        for (int i = 0; i < 16; ++i) palette[i] = ega_rgb(screen.palette[i] & 63);
        // Masking with 1 keeps the page index at 0 or 1.
        return write_indexed_png(path, kScreenWidth, kScreenHeight, screen.pages[*screen.visual_page & 1], palette,
                                 error);
    }
    for (int i = 0; i < 16; ++i) palette[i] = ega_rgb(kTextModePalette[i]);
    std::vector<uint8_t> pixels(kTextPixelWidth * kTextPixelHeight);
    render_text_console(screen.text_cells, true, pixels.data());
    return write_indexed_png(path, kTextPixelWidth, kTextPixelHeight, pixels.data(), palette, error);
}
