// slide5_solver.h: arrow presses that bring a Slide 5 board to its solution,
// so a test can reach the best-times entry through the real window. Cells
// are p = 5c + r as the board is stored; arrows are the game's buttons 30 + r
// (row r left), 35 + r (right), 40 + c (column c up), 45 + c (down).
#pragma once

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

using Slide5Board = std::array<int, 25>;

// A board as the state dump lists it ("N", "S"): five columns of five rows.
inline Slide5Board slide5_board_of(const nlohmann::json& grid) {
    Slide5Board b{};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[5 * c + r] = grid.at(c).at(r).get<int>();
    return b;
}

// Where arrow a takes the content of cell p.
int slide5_moved_to(int arrow, int p);
Slide5Board slide5_play(const Slide5Board& board, const std::vector<int>& arrows);

// Arrows that turn board into solution; empty when the two do not hold the
// same numbers. Built from three-cycles of cells (a row shift, a column
// shift and their inverses move exactly three cells), each brought to the
// cells it needs by the shortest setup found breadth first.
std::vector<int> slide5_solve(const Slide5Board& board, const Slide5Board& solution);

// The centre of arrow a on the screen.
void slide5_arrow_at(int arrow, int* x, int* y);
