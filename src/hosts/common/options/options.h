// options.h: the windowed game's command line, the same on every system.
// The game itself takes no options; these are all the host's.
#pragma once

#include <string>

#include "hosts/common/options/session_options.h"

// How the window shows the picture.
struct DisplayOptions {
    bool fullscreen = false;
    int window_w = 0, window_h = 0;   // 0: the largest comfortable size
    bool integer_scale = false;
};

// The session's options (session_options.h), and the window's own.
struct HostOptions : SessionOptions {
    DisplayOptions display;
    std::string dir;          // the game's current directory
    std::string trace_path;   // --trace: timing marks for the benchmarks
    // The program's own, never a player's: the --race recording read unseen
    // to its end, with no window, and what it solved written here (host_main.cpp).
    std::string read_solves_path;
    // Set while replaying: the replay's own folder, removed at the end, and
    // the folder the game was started in.
    std::string replay_folder, start_dir;
};

enum class ParseResult { Run, Help, Version, Error };

// On Error, *error is a one-line message.
ParseResult parse_options(int argc, char** argv, HostOptions* options, std::string* error);

// --help's text; default_dir says where the game plays without --dir.
std::string usage_text(const std::string& default_dir);
