// utf8_path.h: file names travel as UTF-8 strings; these turn them into
// paths and back, so a name in any script works on Windows too (there a
// narrow string would be read in the ANSI code page).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

inline std::filesystem::path path_of_utf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string utf8_of_path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// fopen for a UTF-8 name.
inline std::FILE* open_utf8(const std::string& utf8, const char* mode) {
#ifdef _WIN32
    const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path_of_utf8(utf8).c_str(), wide_mode.c_str());
#else
    return std::fopen(utf8.c_str(), mode);
#endif
}
