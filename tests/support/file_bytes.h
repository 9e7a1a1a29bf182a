// file_bytes.h: reading a whole file in a test, with a ceiling. A file that
// never ends (a link to /dev/zero or /dev/full, a pipe kept open) would
// otherwise hold the test for ever; past the ceiling the read stops with an
// exception that names the file, and the test fails there.
#pragma once

#include <cstddef>
#include <fstream>
#include <stdexcept>
#include <string>

// Larger than any picture, save file or log a test reads.
constexpr size_t kTestFileLimit = 16u << 20;

inline std::string read_file_bytes(const std::string& path, size_t limit = kTestFileLimit) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    char buffer[65536];
    while (file) {
        file.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<size_t>(file.gcount()));
        if (bytes.size() > limit)
            throw std::length_error(path + " holds more than " + std::to_string(limit) + " bytes");
    }
    return bytes;
}
