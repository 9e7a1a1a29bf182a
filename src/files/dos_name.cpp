// dos_name.cpp: the one entry of the folder that DOS would have opened.
#include "files/dos_name.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }


}  // namespace

bool same_dos_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

namespace {

// A file, or a link to one: a folder or a pipe of the name is no table or
// picture, and must not hide the one that is.
bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(fs::status(path, error));
}

}  // namespace

std::string find_dos_name(const std::string& name) {
    if (is_file(name)) return name;
    std::error_code error;
    std::string found;
    int matches = 0;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        if (candidate != name && same_dos_name(candidate, name) && is_file(entry->path())) {
            found = candidate;
            ++matches;
        }
    }
    // Two that differ only in case: DOS could not have had both, so neither
    // is taken for the one it knew.
    return matches == 1 ? found : name;
}
