// board_numbers.cpp: the Equal 6 board as a deal is coded (puzzles/deal.h).
#include "puzzles/equal6/equal6.h"

#include <iterator>

#include "puzzles/equal6/grid.h"

void equal6_board(std::vector<int32_t>* numbers) {
    numbers->insert(numbers->end(), std::begin(OPERAND), std::end(OPERAND));
    numbers->insert(numbers->end(), std::begin(EQUISTORE), std::end(EQUISTORE));
}
