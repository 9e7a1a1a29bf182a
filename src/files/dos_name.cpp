// dos_name.cpp: the one entry of the folder that DOS would have opened.
#include "files/dos_name.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

}  // namespace

std::string find_dos_name(const std::string& name) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(name, error))) return name;
    std::string found;
    int matches = 0;
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error)) {
        const std::string candidate = entry->path().filename().string();
        if (same_ignoring_case(candidate, name)) {
            found = candidate;
            ++matches;
        }
    }
    // Two that differ only in case: DOS could not have had both, so neither
    // is taken for the one it knew.
    return matches == 1 ? found : name;
}
