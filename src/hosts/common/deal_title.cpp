// deal_title.cpp: the puzzles' names as the hosts show and take them, from
// the game's table: the one host file that reads it (docs/HACKING.md).
#include "hosts/common/deal_title.h"

#include "puzzles/puzzles.h"

const char* puzzle_title(long game) {
    const Puzzle* puzzle = puzzle_of_game(game);
    return puzzle ? puzzle->name : "?";
}

std::string deal_title(long game, const std::string& code) { return std::string(puzzle_title(game)) + " deal " + code; }

int puzzle_of_word(const std::string& word) {
    const Puzzle* puzzle = puzzle_with_word(word);
    return puzzle ? puzzle->game : 0;
}

std::string puzzle_words() {
    std::string words;
    for (int i = 0; i < kPuzzleCount; ++i)
        words += (i == 0 ? "" : i + 1 == kPuzzleCount ? " or " : ", ") + std::string(kPuzzles[i].word);
    return words;
}
