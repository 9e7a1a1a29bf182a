// targets.cpp: Slide 5's screen as targets: the arrows of the button table,
// named by their row or column counted from 1.
#include "puzzles/slide5/slide5.h"

#include <string>

#include "ui/buttons.h"
#include "ui/targets.h"

void slide5_targets(const char* word, HostTargets* out) {
    add_puzzle_buttons(out, word);
    for (int i = 0; i < 5; ++i) {
        const std::string row = std::string(word) + " row " + std::to_string(i + 1),
                          column = std::string(word) + " column " + std::to_string(i + 1);
        add_button_target(out, row + " left", static_cast<int16_t>(kButtonRowLeft + i));
        add_button_target(out, row + " right", static_cast<int16_t>(kButtonRowRight + i));
        add_button_target(out, column + " up", static_cast<int16_t>(kButtonColumnUp + i));
        add_button_target(out, column + " down", static_cast<int16_t>(kButtonColumnDown + i));
    }
}
