// held_path_posix.cpp: the look-up of held_path.h, one name at a time.
#include "files/held_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace {

// A folder held only to look up names in it. O_PATH needs no permission to
// read the folder, only to pass through it, as a plain look-up does.
#if defined(O_PATH) && !defined(__EMSCRIPTEN__)
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The names of a path in the order they are looked up, as a stack: the
// next one last.
void push_names(const std::string& path, std::vector<std::string>* pending) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find('/', at);
        if (end == std::string::npos) end = path.size();
        if (end > at && path.compare(at, end - at, ".") != 0) names.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    pending->insert(pending->end(), names.rbegin(), names.rend());
}

// The user's own link, or root's. Not the folder owner's: whoever set up a
// folder the user plays in could aim such a link at any file of the user's.
bool trusted(const struct stat& link) { return link.st_uid == geteuid() || link.st_uid == 0; }

}  // namespace

namespace {

// Every name of the path, the last one too when `into_last` (a folder to
// enter), looked up as hold_path says.
bool walk(const std::string& path, HeldPath* held, bool into_last) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    held->folder.reset(open(path[0] == '/' ? "/" : ".", kFolderFlags));
    if (held->folder.fd < 0) return false;
    std::vector<std::string> pending;
    push_names(path, &pending);
    int links = 0;
    held->through_link = false;
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        const bool last = pending.empty() && !into_last;
        if (name == "..") {
            if (last) {
                errno = EISDIR;
                return false;
            }
            const int up = openat(held->folder.fd, "..", kFolderFlags);
            if (up < 0) return false;
            held->folder.reset(up);
            continue;
        }
        struct stat info;
        if (fstatat(held->folder.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || !last) return false;
            held->name = name;
            held->exists = false;
            return true;
        }
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return false;
            }
            if (!trusted(info)) {
                errno = EACCES;
                return false;
            }
            char target[PATH_MAX];
            const ssize_t length = readlinkat(held->folder.fd, name.c_str(), target, sizeof target);
            if (length < 0) return false;
            if (length == 0 || static_cast<size_t>(length) == sizeof target) {
                errno = length == 0 ? ENOENT : ENAMETOOLONG;
                return false;
            }
            const std::string text(target, static_cast<size_t>(length));
            if (text[0] == '/') {
                held->folder.reset(open("/", kFolderFlags));
                if (held->folder.fd < 0) return false;
            }
            if (last) held->through_link = true;
            push_names(text, &pending);
            if (pending.empty() && !into_last) {  // a link to "/" or "."
                errno = EISDIR;
                return false;
            }
            continue;
        }
        if (last) {
            held->name = name;
            held->exists = true;
            held->info = info;
            return true;
        }
        if (!S_ISDIR(info.st_mode)) {
            errno = ENOTDIR;
            return false;
        }
        // Never through a link: a folder swapped for one since the look-up
        // above fails here instead of being followed unchecked.
        const int down = openat(held->folder.fd, name.c_str(), kFolderFlags | O_NOFOLLOW);
        if (down < 0) return false;
        held->folder.reset(down);
    }
    if (into_last) return true;
    errno = EISDIR;  // "." or "/" itself
    return false;
}

}  // namespace

bool hold_path(const std::string& path, HeldPath* held) { return walk(path, held, false); }

bool hold_folder(const std::string& path, Descriptor* folder) {
    HeldPath held;
    if (!walk(path, &held, true)) return false;
    folder->reset(held.folder.release());
    return true;
}
