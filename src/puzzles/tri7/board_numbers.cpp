// board_numbers.cpp: the Tri 7 board as a deal is coded (puzzles/deal.h).
#include "puzzles/tri7/tri7.h"

#include "puzzles/tri7/board.h"

void tri7_board(std::vector<int32_t>* numbers) {
    for (const Tri_record& tri : TRI) {
        for (const int16_t corner : tri.corner) numbers->push_back(corner);
        numbers->push_back(tri.turns);
    }
}
