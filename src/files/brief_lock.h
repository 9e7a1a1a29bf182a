// brief_lock.h (POSIX): a lock on a whole file between a game writing it in
// place and a game reading it, so that the reader sees the old table or the
// new one, never a mix. The lock belongs to the open file, so closing it
// lets go, and it is released when the process dies.
#pragma once

// Waits at most kLockWaitMs for the lock. Past that (another game stopped
// while it held it) or where the file system has no such locks, the caller
// goes on without: a game never hangs on another.
inline constexpr int kLockWaitMs = 1000;
bool lock_briefly(int fd, bool exclusive);
void unlock(int fd);
