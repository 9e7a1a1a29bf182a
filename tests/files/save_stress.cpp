// save_stress.cpp: games loading QBX.SAV while others write it in place, to
// count the loads that saw neither whole table. Not in the suite (it
// runs for as long as it is told); the suite's own case is the load during a
// write stopped half way.
//
//   setpriv --reuid=65534 ... save_stress DIR SECONDS WRITERS
//
// DIR must hold a valid QBX.SAV the user may write, in a folder the user may
// not add files to, so that every save is written in place. Each writer
// saves two tables in turn, A (name "aaaa", 1:00) and B (name "bbbb", 2:00);
// the reader loads as often as it can and prints how many loads were valid,
// invalid (a damaged table: start-up empties it), or mixed (valid, but one
// table's name with the other's time).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "scores/hi_score.h"

namespace {

void put(char letter, int16_t time) {
    reset_empty_table();
    std::memset(hi_score[0].name[0], letter, 4);
    hi_score[0].name[0][4] = 0;
    hi_score[0].time[0] = time;
    note_new_time(0, 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: save_stress DIR SECONDS WRITERS\n");
        return 2;
    }
    const int seconds = std::atoi(argv[2]), writers = std::atoi(argv[3]);
    put('a', 100);
    Save();
    std::vector<pid_t> children;
    for (int i = 0; i < writers; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int turn = 0;; ++turn) {
                put(turn % 2 ? 'b' : 'a', turn % 2 ? 200 : 100);
                Save();
            }
        }
        children.push_back(pid);
    }
    long valid = 0, invalid = 0, mixed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (Load() != 0) {
            ++invalid;
            continue;
        }
        const bool a = hi_score[0].name[0][0] == 'a', b = hi_score[0].name[0][0] == 'b';
        if ((a && hi_score[0].time[0] == 100) || (b && hi_score[0].time[0] == 200))
            ++valid;
        else
            ++mixed;
    }
    for (const pid_t pid : children) kill(pid, SIGKILL);
    for (const pid_t pid : children) waitpid(pid, nullptr, 0);
    std::printf("loads %ld: valid %ld, invalid %ld, mixed %ld\n", valid + invalid + mixed, valid, invalid, mixed);
    return 0;
}
