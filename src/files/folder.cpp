// folder.cpp: what folder.h needs that every system does alike.
#include "files/folder.h"

#include <filesystem>
#include <random>
#include <system_error>

#include "files/dos_name.h"

namespace fs = std::filesystem;

namespace {

// The bytes go in as char8_t, so the library reads them as UTF-8 on every system; a plain string
// would be read in Windows' own code page.
fs::path path_of(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string utf8_of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

// The system's own rule (Windows: GetFullPathName, which also takes a name
// from the root of the current drive, or under wine a POSIX path).
std::string absolute_path(const std::string& path) {
    if (path.empty() || path_of(path).is_absolute()) return path;
    std::error_code error;
    const fs::path absolute = fs::absolute(path_of(path), error);
    // With the current folder unreadable the name comes back as given, so it may still be
    // relative.
    return error ? path : utf8_of(absolute);
}

bool make_own_folder(const std::string& prefix, std::string* path, std::string* error) {
    std::random_device seed;
    std::error_code failed;
    const fs::path temp = fs::temp_directory_path(failed);
    for (int tries = 0; !failed && tries < 100; ++tries) {
        const fs::path candidate = temp / (prefix + std::to_string(seed()));
        // A folder already there gives false with no error, so the next number is tried; a real
        // error sets `failed` and ends the loop.
        if (fs::create_directory(candidate, failed)) {
            fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace, failed);
            *path = utf8_of(candidate);
            if (!failed) return true;
            fs::remove(candidate, failed);
            break;
        }
    }
    *error = "cannot make a folder of its own: " + (failed ? failed.message() : std::string("all names taken"));
    return false;
}

void remove_own_folder(const std::string& path) {
    // An empty path would match the start of any folder's name below.
    if (path.empty()) return;
    // Windows removes no folder that is the current one.
    const std::string here = current_folder();
    // The match counts only at the start: from /tmp/q5/a, removing /tmp/q5 first enters /tmp.
    if (here.rfind(path, 0) == 0) enter_folder(utf8_of(path_of(path).parent_path()));
    std::error_code ignored;
    fs::remove_all(path_of(path), ignored);
}

bool make_folder(const std::string& name) {
    std::error_code error;
    fs::create_directory(path_of(name), error);
    // A folder already there is no error above, but a link to one fails here, since symlink_status
    // looks at the link itself.
    return !error && fs::is_directory(fs::symlink_status(path_of(name), error));
}

bool name_taken(const std::string& name, bool ignoring_case) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(path_of(name), error))) return true;
    if (!ignoring_case) return false;
    // A folder that cannot be listed ends the loop, and the name counts as free.
    for (fs::directory_iterator entry(".", error), end; !error && entry != end; entry.increment(error))
        if (same_dos_name(utf8_of(entry->path().filename()), name)) return true;
    return false;
}
