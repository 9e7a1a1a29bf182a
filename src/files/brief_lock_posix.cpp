// brief_lock_posix.cpp: open file description locks (F_OFD_SETLK), which
// two descriptors of one process do not share, as plain fcntl locks would.
#include "files/brief_lock.h"

#include <fcntl.h>
#include <time.h>

#include <cerrno>

namespace {

#ifdef F_OFD_SETLK
bool set_lock(int fd, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // from the start to whatever end
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}
#endif

}  // namespace

Lock lock_briefly(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
    for (int waited = 0; waited < kLockWaitMs; ++waited) {
        if (set_lock(fd, exclusive ? F_WRLCK : F_RDLCK)) return Lock::taken;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) return Lock::none;
        const timespec one_ms{0, 1000000};
        nanosleep(&one_ms, nullptr);
    }
    return Lock::held;
#else
    (void)fd;
    (void)exclusive;
    return Lock::none;
#endif
}

void unlock(int fd) {
#ifdef F_OFD_SETLK
    set_lock(fd, F_UNLCK);
#else
    (void)fd;
#endif
}
