// deal_title.cpp: the puzzles' names as the hosts show and take them, from
// the game's table: the one host file that reads it (docs/HACKING.md).
#include "hosts/common/names/deal_title.h"

#include <vector>

#include "puzzles/puzzles.h"

const char* puzzle_title(long game) {
    const Puzzle* puzzle = puzzle_of_game(game);
    return puzzle ? puzzle->name : "?";
}

std::string deal_title(long game, const std::string& code) { return std::string(puzzle_title(game)) + " deal " + code; }

std::string puzzle_words() { return puzzle_words_listed(); }

namespace {

// Recordings lie below the game and read an answer's puzzle by its word: the
// table's words are handed down to them as the program starts, by the one
// host file that reads the table (every program links it).
const bool kWordsHandedDown = [] {
    std::vector<std::string> words;
    for (const Puzzle& puzzle : kPuzzles) words.push_back(puzzle.word);
    set_puzzle_words(words);
    return true;
}();

}  // namespace
