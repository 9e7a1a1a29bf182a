// targets.cpp: Tri 7's screen as targets: its buttons and the 49 triangles,
// named by row from the apex and place from the left, counted from 1, and
// pressed at their middle, a third of the way in from their flat side.
#include "puzzles/tri7/tri7.h"

#include <string>

#include "puzzles/tri7/board.h"
#include "puzzles/tri7/draw.h"
#include "ui/targets.h"

void tri7_targets(const char* word, HostTargets* out) {
    add_puzzle_buttons(out, word);
    for (int16_t row = 0; row < kTriRows; ++row) {
        for (int16_t place = 0; place <= 2 * row; ++place) {
            const int16_t index = tri_index(row, place);
            int16_t x, y;
            tri_anchor(index, &x, &y);
            const bool upright = tri_upright(index);
            const int top = upright ? y : y - 40, bottom = upright ? y + 40 : y;
            const std::string name =
                std::string(word) + " row " + std::to_string(row + 1) + " triangle " + std::to_string(place + 1);
            add_box_target(out, name, x - 40, top, x + 40, bottom, x, upright ? y + 27 : y - 27);
        }
    }
}
