// run_self.h: a program plays one game a process (the game's state is the
// process's own), so the runner over several recordings runs itself again
// for each, one after another, and a race in a window reads its recording
// to the end in a run of its own before it starts.
#pragma once

#include <string>
#include <vector>

// As the process starts: the path it was started by, made absolute, when
// argv0 is a path. A bare name was found by a search of PATH, which is never
// made again: the folders there may hold another program of that name by now
// (a stranger's ./quibbex-script).
void run_self_remember(const char* argv0);

inline constexpr int kSelfUnknown = -2;

// Runs this very program again with args (UTF-8; no shell reads them): the
// running file itself where the system names it (Linux's /proc/self/exe,
// Windows' module name), else the path remembered. Shares the standard
// streams and waits for it. Its exit status; -1 when it could not be started
// or did not exit by itself; kSelfUnknown when there is no program to start
// (no /proc, and started by a bare name).
int run_self(const std::vector<std::string>& args);
