// targets.cpp: Equal 6's screen as targets: its buttons and the insides of
// its squares, named by row and column counted from 1.
#include "puzzles/equal6/equal6.h"

#include <string>

#include "puzzles/equal6/grid.h"
#include "puzzles/equal6/squares.h"
#include "ui/buttons.h"
#include "ui/targets.h"

void equal6_targets(const char* word, HostTargets* out) {
    add_puzzle_buttons(out, word);
    add_button_target(out, std::string(word) + " calculator", kButtonCalculator);
    for (int16_t k = 0; k < kSquares; ++k) {
        int16_t x1, y1, x2, y2;
        square_inside(k, &x1, &y1, &x2, &y2);
        const std::string name =
            std::string(word) + " row " + std::to_string(k % 3 + 1) + " column " + std::to_string(k / 3 + 1);
        add_box_target(out, name, x1, y1, x2, y2, (x1 + x2) / 2, (y1 + y2) / 2);
    }
    // Space opens the calculator and Escape ends the game, as they always did.
    out->reads_space = out->reads_escape = true;
}
