// host_main.h: the start of a windowed game, after the system's own entry
// point has the arguments as UTF-8.
#pragma once

#include <string>

// default_dir is where this copy plays without --dir, as --help says it.
int host_main(int argc, char** argv, const std::string& default_dir = "the current one");
