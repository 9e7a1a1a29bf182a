// make_seeds.cpp: seed files for the best-times fuzzer, written by the
// game's own Save from tables as the game can hold them.
//
//   fuzz_make_seeds DIR
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "scores/hi_score.h"

namespace {

// Save leaves its output as QBX.SAV in the current folder, so each seed is renamed before the next
// table is saved over it. A failed rename is only reported, and the run goes on.
void save_as(const std::string& dir, const char* name) {
    Save();
    const std::string to = dir + "/" + name;
    if (std::rename("QBX.SAV", to.c_str()) != 0) std::perror(to.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: fuzz_make_seeds DIR\n");
        return 2;
    }
    std::memset(hi_score, 0, sizeof hi_score);
    reset_empty_table();
    save_as(".", "empty.sav");

    for (int place = 0; place < kRankedPlaces; ++place)
        for (int column = 0; column < 3; ++column) {
            // Every ranked time differs: place 1 gets 100, 107 and 114, place 2 gets 200, 207 and
            // 214.
            hi_score[place].time[column] = static_cast<int16_t>(100 * (place + 1) + 7 * column);
            std::snprintf(hi_score[place].name[column], kNameBytes, "Player%d-%d", place + 1, column + 1);
        }
    save_as(".", "full.sav");

    // Twelve characters and their NUL fill the 13-byte field exactly.
    std::memcpy(hi_score[0].name[0], "TWELVE CHARS", 13);
    hi_score[1].time[2] = -5;
    hi_score[7].time[1] = 9999;
    // The last two entries lie past the ranked places, so their names may stay without a
    // terminator.
    std::memset(&hi_score[8], 'S', sizeof hi_score[8]);
    std::memset(&hi_score[9], 0xFF, sizeof hi_score[9]);
    save_as(".", "edges.sav");
    return 0;
}
