// recording_fields.h: the words of a recording's header (recording.h), read
// and written: bytes in hex, the script language's times, and the puzzles
// and deal codes an answer names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string hex_of_bytes(const std::string& bytes);
bool bytes_of_hex(const std::string& hex, std::string* bytes);   // false: not hex

// YYYY-MM-DDTHH:MM:SS taken as UTC, every field in its range; and back.
bool parse_script_time(const std::string& text, int64_t* seconds);
std::string script_time(int64_t seconds);

// The puzzles' words (slide5, equal6, tri7) for the game's numbers 1, 2, 3
// (nullptr else), and back (0 for any other word); listed for a message as
// "slide5, equal6 or tri7". This room lies below the game, so the words are
// handed down from the game's table of puzzles (hosts/common/names/deal_title.cpp)
// as the program starts: words[game - 1].
void set_puzzle_words(const std::vector<std::string>& words);
const char* puzzle_word(long game);
int puzzle_of_word(const std::string& word);
std::string puzzle_words_listed();
// A deal's code as the game writes it: XXXX-XXXX-XXXX in upper-case hex.
bool is_deal_code(const std::string& text);
