// board_numbers.cpp: the Slide 5 board as a deal is coded (puzzles/deal.h).
#include "puzzles/slide5/slide5.h"

#include "puzzles/slide5/board.h"

void slide5_board(std::vector<int32_t>* numbers) {
    for (const auto& grid : {N, S})
        for (int c = 0; c < kSlide5Size; ++c)
            for (int r = 0; r < kSlide5Size; ++r) numbers->push_back(grid[c][r]);
}
