// replace_file.h: writing a file so that a reader never sees half of it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Opens path + ".tmp", lets `write` fill it, and renames it over path. On a
// failure the partial file is removed, path is left as it was, and *error
// says why (what `write` put there, or the system's word).
bool write_file_replacing(const std::string& path, const std::function<bool(std::FILE*)>& write,
                          std::string* error);
