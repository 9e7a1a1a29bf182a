// first_deal.cpp: a puzzle's first deal from a seed, as the game would deal it.
#include "shell/first_deal.h"

#include "platform/runtime.h"
#include "puzzles/deal.h"
#include "puzzles/puzzles.h"
#include "ui/buttons.h"

void seed_random(uint16_t seed) {
    srand16(seed);
    int32_t sum = 0;
    while (sum < 300) sum += 1 + static_cast<int32_t>(rand16()) * 8 / 32768;
}

std::string first_deal_code(int16_t game, uint16_t seed) {
    const Puzzle* puzzle = puzzle_of_game(game);
    if (!puzzle) return "";
    seed_random(seed);
    puzzle->deal();
    return deal_code_of(game);
}

bool menu_button_middle(int16_t game, int* x, int* y) {
    const Puzzle* puzzle = puzzle_of_game(game);
    if (!puzzle) return false;
    // The table of buttons is data alone; Game_init fills it again.
    Button_data();
    const int16_t* box = Button[puzzle->button];
    *x = (box[0] + box[2]) / 2;
    *y = (box[1] + box[3]) / 2;
    return true;
}
