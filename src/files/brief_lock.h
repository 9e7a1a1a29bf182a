// brief_lock.h (POSIX): a lock on a whole file between a game writing it and
// a game reading it, so that the reader sees the old table or the new one,
// never a mix. The lock belongs to the open file, so closing it lets go, and
// it is released when the process dies.
#pragma once

// Waits at most kLockWaitMs for the lock: a game never hangs on another.
// Past that the file counts as held by another program (held); where the
// file system has no such locks (none), the caller goes on without.
inline constexpr int kLockWaitMs = 1000;
enum class Lock { taken, shared, held, none };
Lock lock_briefly(int fd, bool exclusive);

// The lock of a save that may replace the file: the exclusive one (taken),
// waited for as above. Anyone who may read a file may take its shared lock,
// and keep it: past the wait, where only such readers hold the file and no
// writer, the save takes a shared lock too (shared), which keeps every
// other save and write in place out while it lasts, and the saves' own turn
// at the file (a flock, a lock apart from the readers'), so that two saves
// in that state never replace the file one over the other. A save that
// holds only this never writes the file in place: a reader would see it
// change under its lock; a new file renamed over it leaves the reader the
// old one whole. A writer past the wait, or the turn held past it (or not
// to be had on that file system), is held.
Lock lock_to_replace(int fd);

// Lets go of whatever the calls above took.
void unlock(int fd);
