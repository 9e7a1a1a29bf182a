// run_self.h: the runner plays one game a process (the game's state is the
// process's own), so a command over several recordings runs itself again for
// each, one after another.
#pragma once

#include <string>
#include <vector>

// Runs this program with args (UTF-8; no shell reads them), sharing its
// standard streams, and waits for it. Its exit status, or -1 when it could
// not be started or did not exit by itself.
int run_self(const char* argv0, const std::vector<std::string>& args);
