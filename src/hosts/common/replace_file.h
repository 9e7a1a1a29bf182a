// replace_file.h: writing a file so that a reader never sees half of it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Lets `write` fill a new file beside path and puts it in path's place, by
// the rules of files/replace_file.h (links followed, mode kept, a file the
// user may not write left alone). On a failure path is left as it was and
// *error says why (what `write` put there, or the system's word).
bool write_file_replacing(const std::string& path, const std::function<bool(std::FILE*)>& write,
                          std::string* error);
