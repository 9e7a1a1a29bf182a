// main.cpp: quibbex, the desktop game. Reads the host's options, enters the
// game's folder and runs the game.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "game_clock.h"
#include "options.h"
#include "record.h"
#include "session.h"
#include "shell/game.h"
#include "trace.h"

namespace {

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "quibbex: %s\n", message.c_str());
    std::exit(2);
}

// Files named on the command line are where the player was, not in --dir.
std::string from_start_dir(const std::string& path) {
    if (path.empty() || path[0] == '/') return path;
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir)) return path;
    return std::string(dir) + "/" + path;
}

}  // namespace

int main(int argc, char** argv) {
    SDL_SetMainReady();
    HostOptions options;
    std::string error;
    switch (parse_options(argc, argv, &options, &error)) {
    case ParseResult::Help: std::fputs(kUsageText, stdout); return 0;
    case ParseResult::Version: std::printf("quibbex (Quibbex II) %s\n", QBX_VERSION); return 0;
    case ParseResult::Error:
        std::fprintf(stderr, "quibbex: %s (see quibbex --help)\n", error.c_str());
        return 2;
    case ParseResult::Run: break;
    }
    options.record_path = from_start_dir(options.record_path);
    options.shot_path = from_start_dir(options.shot_path);
    options.trace_path = from_start_dir(options.trace_path);

    if (!options.dir.empty() && chdir(options.dir.c_str()) != 0)
        fail("cannot use the folder " + options.dir + ": " + std::strerror(errno));
    if (!options.trace_path.empty() && !trace_open(options.trace_path))
        fail("cannot write " + options.trace_path + ": " + std::strerror(errno));

    game_clock_start();
    if (!options.record_path.empty() && !record_open(options.record_path, &error))
        fail("cannot write " + options.record_path + ": " + error);
    session_start(options);
    trace_mark("start");
    session_end(game_main());
}
