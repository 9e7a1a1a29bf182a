// open_file_posix.cpp: the rules of open_file.h with POSIX calls.
#include "files/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/brief_lock.h"
#include "files/held_path.h"
#include "files/replace_held.h"

namespace {

// The held name opened, still a regular file once open, blocking again.
int open_regular(const HeldPath& held, int flags) {
    // O_NOFOLLOW makes the open fail if a link has taken the name since hold_path looked, and
    // O_NONBLOCK keeps a pipe from stalling it before the type check below. The mode 0666, less
    // the umask, counts only when O_CREAT makes the file.
    Descriptor file(openat(held.folder.fd, held.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    struct stat info;
    if (file.fd < 0 || fstat(file.fd, &info) != 0) return -1;
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int status = fcntl(file.fd, F_GETFL);
    if (status < 0 || fcntl(file.fd, F_SETFL, status & ~O_NONBLOCK) != 0) return -1;
    // Ownership passes to the caller here; on the earlier returns the Descriptor closes the file
    // itself.
    return file.release();
}

std::FILE* stream_of(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    std::FILE* stream = fdopen(fd, mode);
    // A failed fdopen leaves the descriptor open; after a success, closing the stream closes it.
    if (stream == nullptr) close(fd);
    return stream;
}

}  // namespace

std::FILE* open_to_read(const std::string& path) {
    HeldPath held;
    if (!hold_path(path, &held)) return nullptr;
    if (!held.exists || !S_ISREG(held.info.st_mode)) {
        errno = held.exists ? EINVAL : ENOENT;
        return nullptr;
    }
    const int fd = open_regular(held, O_RDONLY);
    // Still held by another program's write past the wait: reading now could
    // see half of it, and a save after that would write over it.
    if (fd >= 0 && lock_briefly(fd, false) == Lock::held) {
        close(fd);
        errno = EBUSY;
        return nullptr;
    }
    return stream_of(fd, "rb");
}

std::FILE* open_to_write(const std::string& path) {
    HeldPath held;
    if (!hold_path(path, &held)) return nullptr;
    if (!held.exists && held.through_link) {
        errno = ENOENT;
        return nullptr;
    }
    if (held.exists && !S_ISREG(held.info.st_mode)) {
        errno = S_ISDIR(held.info.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    // Emptied only once it is known to be a regular file of one name, the
    // user's own: another name of it (a hard link a stranger made, here or
    // since the look-up) may be a file of the user's, and another's file
    // stays theirs to change while it is written. A file made here is the
    // user's whoever the system says owns it (root on a server that maps
    // root to nobody); one made by someone else since the look-up is not.
    Descriptor file(open_regular(held, O_WRONLY | O_CREAT | (held.exists ? 0 : O_EXCL)));
    struct stat info;
    if (file.fd < 0 || fstat(file.fd, &info) != 0) return nullptr;
    if (info.st_nlink > 1) {
        errno = EMLINK;
        return nullptr;
    }
    if (held.exists && info.st_uid != geteuid()) {
        errno = EACCES;
        return nullptr;
    }
    if (ftruncate(file.fd, 0) != 0) return nullptr;
    return stream_of(file.release(), "w");
}

ReplaceResult replace_output(const std::string& path, const FileWriter& write) {
    return replace_path(path, write, true);
}
