// run_self.h: the runner plays one game a process (the game's state is the
// process's own), so a command over several recordings runs itself again for
// each, one after another.
#pragma once

#include <string>
#include <vector>

// Finds this very program as the process starts: the running file itself
// where the system names it (Linux's /proc/self/exe, Windows' module name),
// else argv0 when it is a path, made absolute. A bare name is never looked up
// in PATH again: the folders there may hold another program of that name by
// now (a stranger's ./quibbex-script). False when it cannot be found.
bool run_self_find(const char* argv0);

// Runs the program found with args (UTF-8; no shell reads them), sharing its
// standard streams, and waits for it. Its exit status, or -1 when it could
// not be started or did not exit by itself.
int run_self(const std::vector<std::string>& args);
