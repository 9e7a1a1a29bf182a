// other_copy.cpp: preloaded into quibbex-script (LD_PRELOAD), another copy of
// the game saving into the same folder at the very moments a run marks, so
// that a test of two copies plays out the same way every time.
//
//   QBX_OTHER_COPY_INTO=/.../game/QBX.SAV    the table the copies share
//   QBX_OTHER_COPY_TABLES=/.../tables        its files' names are the marks
//
// When the runner makes a file whose name begins with the name of a file in
// the tables' folder, that file is first put in the shared table's place as
// a copy's save leaves it: a new file with its bytes, owner and mode (or,
// where the mark is a link, a link to what it names), renamed over the old
// one. Each mark once. The marks a test uses: `save-1.txt`,
// the script's `text save-1.txt`; `QBX.SAV.new-`, the game's own save making
// its new file where there was none (the other copy then saved first).
// Everything else goes straight to the C library.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

OpenAt real_openat() {
    static const OpenAt real = reinterpret_cast<OpenAt>(dlsym(RTLD_NEXT, "openat"));
    return real;
}

std::string read_all(const std::string& path) {
    std::string bytes;
    const int fd = real_openat()(AT_FDCWD, path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    close(fd);
    return bytes;
}

// The other copy's save: whole, synced, renamed over the shared table.
void save_table(const std::string& mark, const char* into) {
    const std::string temporary = std::string(into) + ".other-copy";
    struct stat info;
    if (lstat(mark.c_str(), &info) != 0) return;
    bool ok = true;
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = readlink(mark.c_str(), target, sizeof target - 1);
        ok = length > 0;
        if (ok) target[length] = 0;
        ok = ok && symlink(target, temporary.c_str()) == 0;
    } else {
        const std::string bytes = read_all(mark);
        const int fd = real_openat()(AT_FDCWD, temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = fchown(fd, info.st_uid, info.st_gid) == 0 && ok;
        ok = fchmod(fd, info.st_mode & 07777) == 0 && ok;
        ok = fsync(fd) == 0 && ok;
        close(fd);
    }
    if (!ok || rename(temporary.c_str(), into) != 0) {
        unlink(temporary.c_str());
        fprintf(stderr, "other_copy: could not save over %s\n", into);
    }
}

// The marks not yet taken: the names in the tables' folder, read once.
std::set<std::string>& marks() {
    static std::set<std::string> names = [] {
        std::set<std::string> found;
        const char* tables = getenv("QBX_OTHER_COPY_TABLES");
        DIR* folder = tables ? opendir(tables) : nullptr;
        if (folder == nullptr) return found;
        while (const dirent* entry = readdir(folder))
            if (entry->d_name[0] != '.') found.insert(entry->d_name);
        closedir(folder);
        return found;
    }();
    return names;
}

void on_file_made(const char* path) {
    const char* into = getenv("QBX_OTHER_COPY_INTO");
    if (into == nullptr) return;
    const char* slash = strrchr(path, '/');
    const std::string name = slash ? slash + 1 : path;
    for (auto mark = marks().begin(); mark != marks().end(); ++mark)
        if (name.compare(0, mark->size(), *mark) == 0) {
            save_table(std::string(getenv("QBX_OTHER_COPY_TABLES")) + "/" + *mark, into);
            marks().erase(mark);
            return;
        }
}

}  // namespace

extern "C" int openat(int folder, const char* path, int flags, ...) {
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list more;
        va_start(more, flags);
        mode = static_cast<mode_t>(va_arg(more, int));
        va_end(more);
    }
    if ((flags & O_CREAT) != 0) on_file_made(path);
    return real_openat()(folder, path, flags, mode);
}
