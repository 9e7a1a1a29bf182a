// conio.h: the text console and the keyboard. In text mode the console is an
// 80x25 grid of characters and attributes; in graphics mode its output paints
// 8x14 cells on the active page, light grey on colour 0.
#pragma once

#include <cstdint>

enum { C80 = 3 };
enum { BLINK = 128 };

void textmode(int16_t mode);       // C80: 80x25 colour, clears the screen
void textbackground(int16_t color);
void textcolor(int16_t color);     // 0..15, + BLINK
void clrscr();
void gotoxy(int16_t column, int16_t row);  // 1-based

// Console output at the cursor; the text is in code page 437.
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void cputs(const char* text);
// Standard output of the program: shown on the console and passed to the host.
void stdout_puts(const char* text);

int16_t kbhit();   // non-zero while a key waits; consumes nothing
int16_t getch();   // waits for a key, no echo; an extended key reads 0, then its scan code

// Read by the PC's poll: a key arrived (getkey code, 1..255 or 256 + scan).
void keyboard_push(int key);
bool keyboard_has_key();   // a key waits, read or half-read
