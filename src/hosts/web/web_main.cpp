// web_main.cpp: quibbex in a browser page. The page mounts the player's
// stored files at /save before this runs; the game plays there.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/common/game_clock.h"
#include "hosts/common/session.h"
#include "hosts/common/start_time.h"
#include "platform/host.h"
#include "shell/game.h"
#include "web_host.h"

namespace {

constexpr const char* kPlayerDir = "/save";

// The splash picture is part of the program; the folder holds it beside the
// best times, as the game expects.
void place_splash_picture() {
    std::FILE* in = std::fopen("/data/VORTELAN.PCX", "rb");
    if (!in) return;
    std::FILE* out = std::fopen("VORTELAN.PCX", "wb");
    char buffer[4096];
    size_t got;
    while (out && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, got, out);
    if (out) std::fclose(out);
    std::fclose(in);
}

}  // namespace

int main(int argc, char** argv) {
    if (chdir(kPlayerDir) != 0) std::perror(kPlayerDir);
    place_splash_picture();

    game_clock_start();
    int64_t start_seconds = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--time") == 0 && parse_start_time(argv[i + 1], &start_seconds))
            game_clock_fix_calendar(start_seconds);
    web_host_start();
    session_end(game_main());
}
