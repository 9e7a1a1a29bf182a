// graphics.h: the graphics library the game draws with. Two 640x350 pages of
// 16 colours; drawing goes to the active page through a current colour, solid
// fill, text style and justification. Coordinates are inclusive.
#pragma once

#include <cstdint>

enum { EGA = 3, VGA = 9 };
enum { EGAHI = 1, VGAMED = 1 };  // 640x350, 16 colours, two pages
enum { COPY_PUT = 0, OR_PUT = 2 };
enum { DEFAULT_FONT = 0, TRIPLEX_FONT = 1 };
enum { HORIZ_DIR = 0 };
enum { LEFT_TEXT = 0, CENTER_TEXT = 1, RIGHT_TEXT = 2 };
enum { BOTTOM_TEXT = 0, TOP_TEXT = 2 };
enum { SOLID_FILL = 1 };

// The driver and the stroked font, linked into the program.
extern const unsigned char EGAVGA_driver[];
extern const unsigned char triplex_font[];

int16_t registerbgidriver(const void* driver);  // negative: failure
int16_t registerbgifont(const void* font);      // negative: failure
// On failure *driver no longer holds the driver asked for.
void initgraph(int16_t* driver, int16_t* mode, const char* path);
void restorecrtmode();

void setbkcolor(int16_t color);                 // entry 0 takes entry color's value
void setpalette(int16_t index, int16_t value);  // value: an EGA colour value 0..63
void setactivepage(int16_t page);
void setvisualpage(int16_t page);
void cleardevice();

void setcolor(int16_t color);
int16_t getcolor();
void setfillstyle(int16_t pattern, int16_t color);
int16_t getpixel(int16_t x, int16_t y);
void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom);
// points: n (x, y) pairs; filled with the fill colour, then outlined.
void fillpoly(int16_t n, const int16_t* points);

void settextstyle(int16_t font, int16_t direction, int16_t size);
void settextjustify(int16_t horizontal, int16_t vertical);
void outtextxy(int16_t x, int16_t y, const char* text);
int16_t textwidth(const char* text);
int16_t textheight(const char* text);

// Image blocks: two words width-1 and height-1, then for each row four plane
// slices of (width + 7) / 8 bytes, the first for bit 3 of the colour.
uint32_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom);
void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* buffer);
void putimage(int16_t left, int16_t top, const void* buffer, int16_t op);
