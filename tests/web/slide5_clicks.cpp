// slide5_clicks: the screen points to click to solve a Slide 5 board, for
// the browser tests. Reads the board and its solution (the state's N and S,
// 25 numbers each, column by column) and prints one "x y" line an arrow.
#include <cstdio>

#include "support/slide5_solver.h"

int main() {
    Slide5Board board{}, solution{};
    for (int& cell : board)
        if (std::scanf("%d", &cell) != 1) return 2;
    for (int& cell : solution)
        if (std::scanf("%d", &cell) != 1) return 2;
    const std::vector<int> arrows = slide5_solve(board, solution);
    if (arrows.empty()) return 1;
    for (const int arrow : arrows) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        std::printf("%d %d\n", x, y);
    }
    return 0;
}
