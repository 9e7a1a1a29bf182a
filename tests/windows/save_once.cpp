// save_once.cpp: one save of the game's best times on Windows, for the
// save's tests under wine: in DIR, loads QBX.SAV as start-up does (an empty
// table when it is not valid), prints the Slide 5 column as loaded, one
// "NAME TIME" a line, then puts TIME first in it under NAME (the others
// move down) and saves. TIME "-" saves nothing. With AFTER, the save waits until the file AFTER exists (another
// program has taken hold of QBX.SAV since the load).
//
//   save_once DIR TIME NAME [AFTER]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scores/hi_score.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5 || !SetCurrentDirectoryA(argv[1])) {
        std::fprintf(stderr, "usage: save_once DIR TIME NAME [AFTER]\n");
        return 2;
    }
    if (Load() != 0) reset_empty_table();
    for (int place = 0; place < kRankedPlaces; ++place)
        std::printf("%s %d\n", hi_score[place].name[0], hi_score[place].time[0]);
    std::fflush(stdout);
    if (std::strcmp(argv[2], "-") == 0) return 0;
    for (int place = kRankedPlaces - 1; place > 0; --place) {
        std::memcpy(hi_score[place].name[0], hi_score[place - 1].name[0], kNameBytes);
        hi_score[place].time[0] = hi_score[place - 1].time[0];
    }
    hi_score[0].time[0] = static_cast<int16_t>(std::atoi(argv[2]));
    std::snprintf(hi_score[0].name[0], kNameBytes, "%s", argv[3]);
    note_new_time(0, 1);
    if (argc == 5)
        while (GetFileAttributesA(argv[4]) == INVALID_FILE_ATTRIBUTES) Sleep(5);
    Save();
    return 0;
}
