// deal.h: the board each game was dealt, named by what it holds, so that two
// games can be told to have been played on the same board. Only looked at
// (by the hosts, through inspect), never used by the game.
//
// A deal's code is the first 48 bits of the SHA-256 of its board, as twelve
// hexadecimal digits in three groups ("3F9A-C21B-77E0"). The board is written
// as the puzzle's number (one byte: 1 Slide 5, 2 Equal 6, 3 Tri 7), then each
// of its numbers as four bytes, little-endian, two's complement:
//   Slide 5  N as dealt, then S, each column after column (N[0][0..4], N[1][0..4], ...)
//   Equal 6  OPERAND[0..11], then the hidden grid EQUISTORE[0..8]
//   Tri 7    for each triangle 0..48: corner[0], corner[1], corner[2], turns
#pragma once

#include <cstdint>
#include <string>

// The board of puzzle `game` (1..3) is dealt and on show; what comes next is
// the player's first move.
void Deal_ready(int16_t game);
// The code of the latest deal; empty before the first.
const char* Deal_code();
// The code of the board now in the puzzle's globals.
std::string Deal_code_of(int16_t game);
