// keep_aside_posix.cpp: the rules of keep_aside.h with POSIX calls, in the
// folder the save holds.
#include "files/keep_aside.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "files/descriptor.h"
#include "files/dos_name.h"

namespace {

// The folder's names that are some case of an aside name, in capitals; none
// when the folder may not be read (the rename alone then keeps off names taken).
std::set<std::string> names_taken(int folder) {
    std::set<std::string> taken;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return taken;
    DIR* entries = fdopendir(listing);
    if (entries == nullptr) {
        close(listing);
        return taken;
    }
    const std::string first = aside_name(1);
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name.size() != first.size() || !same_dos_name(name.substr(0, 6), first.substr(0, 6))) continue;
        for (int number = 1; number <= kAsideNames; ++number)
            if (same_dos_name(name, aside_name(number))) taken.insert(aside_name(number));
    }
    closedir(entries);
    return taken;
}

// A second name for the file, or (as_link false) the file renamed, never
// over anything: linkat fails on any name there, and so does the kernel's
// rename that never replaces. The browser's file system has neither, and no
// other program to race.
int new_name(int folder, const std::string& from, const std::string& to, bool as_link) {
#if defined(__EMSCRIPTEN__)
    if (as_link) return ENOTSUP;
    struct stat there;
    if (fstatat(folder, to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return renameat(folder, from.c_str(), folder, to.c_str()) == 0 ? 0 : errno;
#else
    if (as_link) return linkat(folder, from.c_str(), folder, to.c_str(), 0) == 0 ? 0 : errno;
#ifdef RENAME_NOREPLACE
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // No such rename here: a second name made, then the first removed.
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return errno;
    if (unlinkat(folder, from.c_str(), 0) == 0) return 0;
    const int error = errno;
    unlinkat(folder, to.c_str(), 0);  // the one name it had, as it was
    return error;
#endif
}

}  // namespace

int keep_aside(int folder, const std::string& name, bool as_link, std::string* kept) {
    const std::set<std::string> taken = names_taken(folder);
    for (int number = 1; number <= kAsideNames; ++number) {
        const std::string aside = aside_name(number);
        if (taken.count(aside)) continue;
        const int error = new_name(folder, name, aside, as_link);
        if (error == EEXIST) continue;
        if (error != 0) return error;
        *kept = aside;
        return 0;
    }
    return EEXIST;
}

void drop_aside(int folder, const std::string& kept, const struct stat& file) {
    struct stat now;
    if (fstatat(folder, kept.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == file.st_dev &&
        now.st_ino == file.st_ino)
        unlinkat(folder, kept.c_str(), 0);
}
