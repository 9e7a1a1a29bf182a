// deal.h: the board each game was dealt, named by what it holds, so that two
// games can be told to have been played on the same board. Told to the host
// (host_notice) and looked at, never used by the game.
//
// A deal's code is the first 48 bits of the SHA-256 of its board, as twelve
// hexadecimal digits in three groups ("3F9A-C21B-77E0"). The board is written
// as the puzzle's number (one byte: its `game` in puzzles/puzzles.h), then
// each of the numbers its row's `board` gives, as four bytes, little-endian,
// two's complement (each puzzle's header says which numbers they are).
#pragma once

#include <cstdint>
#include <string>

// The board of puzzle `game` (1..3) is dealt and on show; what comes next is
// the player's first move.
void deal_ready(int16_t game);
// The code of the latest deal; empty before the first.
const char* deal_code();
// The code of the board now in the puzzle's globals.
std::string deal_code_of(int16_t game);
