// replace_file.cpp: write beside, then rename into place.
#include "hosts/common/replace_file.h"

#include <cerrno>
#include <cstring>

bool write_file_replacing(const std::string& path, const std::function<bool(std::FILE*)>& write,
                          std::string* error) {
    const auto fail = [&] {
        if (error->empty()) *error = std::strerror(errno);
        return false;
    };
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return fail();
    error->clear();
    bool ok = write(file);
    if (!ok) fail();
    // The file is closed whether or not write succeeded, but a close failure is reported only if
    // nothing failed before it. Closing comes before the rename so that buffered bytes are out
    // before the file takes path's place.
    if (std::fclose(file) != 0 && ok) ok = fail();
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = fail();
    if (!ok) std::remove(temporary.c_str());
    return ok;
}
