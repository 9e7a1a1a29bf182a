// read_file_posix.cpp: the rules of read_file.h with POSIX calls.
#include "files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "files/brief_lock.h"
#include "files/held_path.h"

std::FILE* open_to_read(const std::string& path) {
    HeldPath held;
    if (!hold_path(path, &held) || !held.exists || !S_ISREG(held.info.st_mode)) return nullptr;
    // O_NONBLOCK matters if the name has become a pipe since hold_path looked it up; the second
    // S_ISREG check then turns it away.
    Descriptor file(openat(held.folder.fd, held.name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info;
    if (file.fd < 0 || fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const int flags = fcntl(file.fd, F_GETFL);
    // The flag was wanted for the open alone; the caller gets a stream with ordinary blocking
    // reads.
    if (flags < 0 || fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
    lock_briefly(file.fd, false);
    std::FILE* stream = fdopen(file.fd, "rb");
    // The stream owns the descriptor from here, and the caller's fclose closes it.
    if (stream != nullptr) file.release();
    return stream;
}
