// brief_lock.h (POSIX): a lock on a whole file between a game writing it and
// a game reading it, so that the reader sees the old table or the new one,
// never a mix. The lock belongs to the open file, so closing it lets go, and
// it is released when the process dies.
#pragma once

// Waits at most kLockWaitMs for the lock: a game never hangs on another.
// Past that the file counts as held by another program (held); where the
// file system has no such locks (none), the caller goes on without.
inline constexpr int kLockWaitMs = 1000;
enum class Lock { taken, held, none };
Lock lock_briefly(int fd, bool exclusive);
void unlock(int fd);
