// recording_fields.h: the words of a recording's header (recording.h), read
// and written: bytes in hex, the script language's times, and the puzzles
// and deal codes an answer names.
#pragma once

#include <cstdint>
#include <string>

std::string hex_of_bytes(const std::string& bytes);
bool bytes_of_hex(const std::string& hex, std::string* bytes);   // false: not hex

// YYYY-MM-DDTHH:MM:SS taken as UTC, every field in its range; and back.
bool parse_script_time(const std::string& text, int64_t* seconds);
std::string script_time(int64_t seconds);

// slide5, equal6, tri7 for the game's numbers 1 to 3 (nullptr else); back
// to 1, 2, 3, or 0 for any other word.
const char* puzzle_word(long game);
int puzzle_of_word(const std::string& word);
// A deal's code as the game writes it: XXXX-XXXX-XXXX in upper-case hex.
bool is_deal_code(const std::string& text);
