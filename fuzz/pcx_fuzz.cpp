// pcx_fuzz.cpp: any bytes as VORTELAN.PCX. Under the address sanitizer the
// loader never reads or writes outside its band buffer and the screen; on
// the screen it draws only inside the picture's place (from (120, 25), as
// wide and as high as the header says), only on the page in use, and
// nothing at all for a file without a header. Set pixels are colour 8, and a
// run that spills past a line's end lights the other planes too.
#include <cstdint>
#include <cstring>

#include "pcx/pcx_scrn.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "fuzz_folder.h"

namespace {

int header_word(const uint8_t* data, int at) { return data[at] | data[at + 1] << 8; }

// The check itself carries no coverage: its comparisons, half a million an
// input, would otherwise take most of the fuzzer's time and teach it nothing.
__attribute__((no_sanitize("coverage"))) void check_screen(int right, int bottom) {
    for (int page = 0; page < 2; ++page)
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const uint8_t pixel = pc_screen.pages[page][y][x];
                if (pixel == 0) continue;
                if (page != 0) rule_broken("drawn on the page not in use");
                if (pixel > 15) rule_broken("not a colour of the palette");
                if (x < 120 || x > right || y < 25 || y > bottom) rule_broken("drawn outside the picture's place");
            }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_folder("pcx");
    int16_t driver = VGA, mode = VGAMED;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int right = -1, bottom = -1;  // the picture's place; none without a header
    if (size >= 128 && data[0] == 10) {
        right = 120 + header_word(data, 8) - header_word(data, 4);
        bottom = 25 + header_word(data, 10) - header_word(data, 6);
    }
    write_whole_file("VORTELAN.PCX", data, size);
    std::memset(pc_screen.pages, 0, sizeof pc_screen.pages);
    if (Draw_a_pcx_screen("VORTELAN.PCX") != 1) rule_broken("a file that opens must give 1");
    check_screen(right, bottom);
    return 0;
}
