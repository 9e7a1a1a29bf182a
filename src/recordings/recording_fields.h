// recording_fields.h: the words of a recording's header (recording.h), read
// and written: bytes in hex, and the script language's times.
#pragma once

#include <cstdint>
#include <string>

std::string hex_of_bytes(const std::string& bytes);
bool bytes_of_hex(const std::string& hex, std::string* bytes);   // false: not hex

// YYYY-MM-DDTHH:MM:SS taken as UTC, every field in its range; and back.
bool parse_script_time(const std::string& text, int64_t* seconds);
std::string script_time(int64_t seconds);
