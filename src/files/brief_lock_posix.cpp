// brief_lock_posix.cpp: open file description locks (F_OFD_SETLK), which
// two descriptors of one process do not share, as plain fcntl locks would.
#include "files/brief_lock.h"

#include <fcntl.h>
#include <sys/file.h>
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

bool exclusive_lock(int fd) { return set_lock(fd, F_WRLCK); }
bool shared_lock(int fd) { return set_lock(fd, F_RDLCK); }
bool saves_turn(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }

long long now_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Tries until the lock is had or kLockWaitMs have passed, by the clock: a
// busy machine that oversleeps each try does not stretch the wait.
Lock keep_trying(int fd, bool (*attempt)(int)) {
    const long long end = now_ms() + kLockWaitMs;
    for (;;) {
        if (attempt(fd)) return Lock::taken;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EACCES && errno != EINTR) return Lock::none;
        if (now_ms() >= end) return Lock::held;
        const timespec one_ms{0, 1000000};
        nanosleep(&one_ms, nullptr);
    }
}
#endif

}  // namespace

Lock lock_briefly(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
    return keep_trying(fd, exclusive ? exclusive_lock : shared_lock);
#else
    (void)fd;
    (void)exclusive;
    return Lock::none;
#endif
}

Lock lock_to_replace(int fd) {
#ifdef F_OFD_SETLK
    const Lock exclusive = keep_trying(fd, exclusive_lock);
    if (exclusive != Lock::held) return exclusive;
    // Refused at once to a writer: a copy of the game saving, or a program
    // writing the file in place.
    if (!shared_lock(fd)) return Lock::held;
    if (keep_trying(fd, saves_turn) != Lock::taken) {
        unlock(fd);
        return Lock::held;
    }
    return Lock::shared;
#else
    (void)fd;
    return Lock::none;
#endif
}

void unlock(int fd) {
#ifdef F_OFD_SETLK
    set_lock(fd, F_UNLCK);
    flock(fd, LOCK_UN);
#else
    (void)fd;
#endif
}
