// puzzles.cpp: the table of the game's puzzles. A puzzle is its folder and
// its row here (and its button in ui/buttons.cpp).
#include "puzzles/puzzles.h"

#include "platform/inspect.h"
#include "puzzles/equal6/equal6.h"
#include "puzzles/equal6/grid.h"
#include "puzzles/slide5/board.h"
#include "puzzles/slide5/slide5.h"
#include "puzzles/tri7/board.h"
#include "puzzles/tri7/tri7.h"
#include "ui/buttons.h"

const Puzzle kPuzzles[kPuzzleCount] = {
    {1, "Slide 5", "Slide 5", "slide5", kButtonSlide5, Slide_5, Fill_number_array, slide5_board, slide5_targets},
    {2, "Equals 6", "Equal 6", "equal6", kButtonEquals6, Equal_6, Init_equals, equal6_board, equal6_targets},
    {3, "Tri 7", "Tri 7", "tri7", kButtonTri7, Tri_7, Init_tri, tri7_board, tri7_targets},
};

const Puzzle* puzzle_of_game(long game) {
    for (const Puzzle& puzzle : kPuzzles)
        if (puzzle.game == game) return &puzzle;
    return nullptr;
}

const Puzzle* puzzle_of_button(int16_t button) {
    for (const Puzzle& puzzle : kPuzzles)
        if (puzzle.button == button) return &puzzle;
    return nullptr;
}

const Puzzle* puzzle_with_word(const std::string& word) {
    for (const Puzzle& puzzle : kPuzzles)
        if (word == puzzle.word) return &puzzle;
    return nullptr;
}

namespace {

std::string puzzles_json() {
    std::string json = "[";
    for (const Puzzle& puzzle : kPuzzles) {
        if (json.size() > 1) json += ",";
        json += "[" + std::to_string(puzzle.game) + "," + json_string(puzzle.name) + "," + json_string(puzzle.word) + "]";
    }
    return json + "]";
}

}  // namespace

// Each puzzle as [game, name, word], for the page, which names puzzles and
// deals as the game does.
INSPECT("puzzles", puzzles_json);
