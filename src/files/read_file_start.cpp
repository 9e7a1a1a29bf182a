// read_file_start.cpp: the start of a file, read through the one way in.
#include <algorithm>
#include <cerrno>

#include "files/open_file.h"

bool read_file_start(const std::string& path, size_t most, std::string* bytes) {
    std::FILE* file = open_to_read(path);
    if (file == nullptr) return false;
    bytes->clear();
    char buffer[65536];
    while (bytes->size() < most) {
        const size_t got = std::fread(buffer, 1, std::min(sizeof buffer, most - bytes->size()), file);
        if (got == 0) break;
        bytes->append(buffer, got);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) errno = EIO;
    return !failed;
}
