// output_file.h: the hosts' own outputs (pictures, dumps, recordings),
// written by the same rules as the best times (files/replace_file.h): a
// reader never sees half a file, no stranger's link is followed, nothing is
// made through a link, a file the user may not write is left alone, and so
// is another user's file (files/open_file.h's replace_output).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Lets `write` fill a new file beside path and puts it in path's place. On a
// failure path is left as it was and *error says why (what `write` put
// there, or the system's word).
bool write_output_file(const std::string& path, const std::function<bool(std::FILE*)>& write,
                       std::string* error);
