// graphics.cpp: placeholder, the least start-up needs.
#include "graphics.h"

#include <cstring>

#include "screen.h"

const unsigned char EGAVGA_driver[] = {0};
const unsigned char triplex_font[] = {0};

namespace {
const uint8_t kDefaultPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
}

int16_t registerbgidriver(const void*) { return host_open_display() ? 0 : -1; }
int16_t registerbgifont(const void*) { return 1; }
void initgraph(int16_t*, int16_t*, const char*) {
    std::memcpy(pc_screen.palette, kDefaultPalette, 16);
    pc_screen.graphics_mode = true;
    std::memset(pc_screen.pages, 0, sizeof pc_screen.pages);
    screen_touched();
}
void restorecrtmode() { pc_screen.graphics_mode = false; screen_touched(); }
void setbkcolor(int16_t c) { pc_screen.palette[0] = c == 0 ? 0 : pc_screen.palette[c & 15]; screen_touched(); }
void setpalette(int16_t i, int16_t v) { pc_screen.palette[i & 15] = v & 63; screen_touched(); }

// Drawing does nothing until the library lands.
void setactivepage(int16_t) {}
void setvisualpage(int16_t) {}
void cleardevice() {}
void setcolor(int16_t) {}
int16_t getcolor() { return 0; }
void setfillstyle(int16_t, int16_t) {}
void putpixel(int16_t, int16_t, int16_t) {}
int16_t getpixel(int16_t, int16_t) { return 0; }
void line(int16_t, int16_t, int16_t, int16_t) {}
void rectangle(int16_t, int16_t, int16_t, int16_t) {}
void fillpoly(int16_t, const int16_t*) {}
void settextstyle(int16_t, int16_t, int16_t) {}
void settextjustify(int16_t, int16_t) {}
void outtextxy(int16_t, int16_t, const char*) {}
int16_t textwidth(const char*) { return 0; }
int16_t textheight(const char*) { return 0; }
uint32_t imagesize(int16_t, int16_t, int16_t, int16_t) { return 0; }
void getimage(int16_t, int16_t, int16_t, int16_t, void*) {}
void putimage(int16_t, int16_t, const void*, int16_t) {}
