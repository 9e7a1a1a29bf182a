// conio.cpp: the text console and the keyboard queue.
#include "conio.h"

#include <cstdarg>
#include <cstdio>
#include <deque>

#include "fonts.h"
#include "key_codes.h"
#include "poll.h"
#include "screen.h"

namespace {

uint8_t attribute = 0x07;
constexpr size_t kKeyBufferSize = 15;
std::deque<int> keys;  // getkey codes
int scan_code = -1;    // the second read of an extended key

uint16_t blank_cell() { return static_cast<uint16_t>(' ' | attribute << 8); }

void scroll_text_up() {
    for (int i = 0; i < (kTextRows - 1) * kTextColumns; ++i)
        pc_screen.text_cells[i] = pc_screen.text_cells[i + kTextColumns];
    for (int i = (kTextRows - 1) * kTextColumns; i < kTextRows * kTextColumns; ++i)
        pc_screen.text_cells[i] = blank_cell();
}

// In graphics mode a character repaints its whole 8x14 cell.
void paint_cell(int column, int row, uint8_t ch) {
    auto& page = pc_screen.pages[pc_screen.active_page];
    const int top = row * 14, left = column * 8;
    for (int y = 0; y < 14 && top + y < kScreenHeight; ++y)
        for (int x = 0; x < 8; ++x)
            page[top + y][left + x] = (kFont8x14[ch][y] & (0x80 >> x)) ? 7 : 0;
}

void next_line() {
    pc_screen.cursor_column = 0;
    if (++pc_screen.cursor_row >= kTextRows) {
        pc_screen.cursor_row = kTextRows - 1;
        if (!pc_screen.graphics_mode) scroll_text_up();
    }
}

void put_char(uint8_t ch) {
    switch (ch) {
    case '\r': pc_screen.cursor_column = 0; return;
    case '\n': {
        const int column = pc_screen.cursor_column;
        next_line();
        pc_screen.cursor_column = column;
        return;
    }
    case '\a': return;
    case '\b':
        if (pc_screen.cursor_column > 0) --pc_screen.cursor_column;
        return;
    default: break;
    }
    if (pc_screen.graphics_mode)
        paint_cell(pc_screen.cursor_column, pc_screen.cursor_row, ch);
    else
        pc_screen.text_cells[pc_screen.cursor_row * kTextColumns + pc_screen.cursor_column] =
            static_cast<uint16_t>(ch | attribute << 8);
    if (++pc_screen.cursor_column >= kTextColumns) next_line();
}

void put_text(const char* text) {
    for (const char* p = text; *p; ++p) put_char(static_cast<uint8_t>(*p));
    screen_touched();
}

}  // namespace

void textmode(int16_t) {
    pc_screen.graphics_mode = false;
    attribute = 0x07;
    clrscr();
}

void textbackground(int16_t color) { attribute = static_cast<uint8_t>((attribute & 0x8F) | (color & 7) << 4); }

void textcolor(int16_t color) { attribute = static_cast<uint8_t>((attribute & 0x70) | (color & 0x8F)); }

void clrscr() {
    for (uint16_t& cell : pc_screen.text_cells) cell = blank_cell();
    pc_screen.cursor_column = pc_screen.cursor_row = 0;
    screen_touched();
}

void gotoxy(int16_t column, int16_t row) {
    if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    pc_screen.cursor_column = column - 1;
    pc_screen.cursor_row = row - 1;
    screen_touched();
}

int cprintf(const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    put_text(text);
    return length;
}

void cputs(const char* text) { put_text(text); }

void stdout_puts(const char* text) {
    put_text(text);
    host_write_stdout(text);
}

void keyboard_clear() {
    keys.clear();
    scan_code = -1;
}

// As the PC's keyboard buffer, at most 15 keys wait; more are dropped.
void keyboard_push(int key) {
    if (key > 0 && keys.size() < kKeyBufferSize) keys.push_back(key);
}

bool keyboard_has_key() { return scan_code >= 0 || !keys.empty(); }

// After the window closed no further key comes, but keys typed before the
// close still wait, so the game discards them where it always did; once they
// are gone a waiting read gets Enter, which ends a name being typed and keeps it.
int16_t kbhit() {
    pc_poll(PcPoll::Keyboard);
    return keyboard_has_key() ? 1 : 0;
}

int16_t getch() {
    if (scan_code >= 0) {
        const int16_t code = static_cast<int16_t>(scan_code);
        scan_code = -1;
        return code;
    }
    pc_screen.waiting_for_key = true;
    while (keys.empty() && !pc_closing()) pc_poll(PcPoll::Keyboard);
    pc_screen.waiting_for_key = false;
    if (keys.empty()) return '\r';
    const int key = keys.front();
    keys.pop_front();
    if (key < kExtendedKey) return static_cast<int16_t>(key);
    scan_code = key - kExtendedKey;
    return 0;
}
