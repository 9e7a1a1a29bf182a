// text_render.cpp: text mode drawn with the 8x16 font.
#include "hosts/common/base/text_render.h"

#include "platform/fonts.h"
#include "platform/host.h"

// Paints each cell as 8x16 colour indices, taking the glyph's bits from the font and the two
// colours from the cell's high byte.
void render_text_console(const uint16_t* cells, bool blink_on, uint8_t* out) {
    for (int row = 0; row < kTextRows; ++row) {
        for (int column = 0; column < kTextColumns; ++column) {
            const uint16_t cell = cells[row * kTextColumns + column];
            const uint8_t ch = cell & 0xFF;
            const uint8_t attribute = cell >> 8;
            const uint8_t background = (attribute >> 4) & 7;
            const bool hidden = (attribute & 0x80) && !blink_on;
            // A blinking character in its off phase is drawn in its own background colour. Cell
            // 0x9E41 is character 0x41, foreground 14 on background 1, blinking.
            const uint8_t foreground = hidden ? background : attribute & 0x0F;
            for (int y = 0; y < 16; ++y) {
                uint8_t* pixel = out + (row * 16 + y) * kTextPixelWidth + column * 8;
                const uint8_t bits = kFont8x16[ch][y];
                for (int x = 0; x < 8; ++x) pixel[x] = (bits & (0x80 >> x)) ? foreground : background;
            }
        }
    }
}
