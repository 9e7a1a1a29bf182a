// cp437.h: the PC character set as Unicode, both ways, and UTF-8 encoding.
#pragma once

#include <cstdint>
#include <string>

// Every code as the PC's screen shows it: 1-31 and 127 are the symbols the
// console draws there, and 0, which shows as a blank cell, maps to a space.
extern const char32_t kCp437ToUnicode[256];

// The PC code of a character, or -1 when the PC set has none. A space gives
// 32, never 0.
int unicode_to_cp437(char32_t code_point);

void append_utf8(std::string& out, char32_t code_point);
inline void append_cp437(std::string& out, uint8_t code) { append_utf8(out, kCp437ToUnicode[code]); }

// Decodes one UTF-8 sequence at text[*at], moving *at past it. Returns
// false on a malformed sequence (then *at moves one byte on).
bool next_utf8(const std::string& text, size_t* at, char32_t* code_point);
