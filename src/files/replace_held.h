// replace_held.h (POSIX): the steps of replace_file.h from a path already
// held, shared by the path's own replacement and the kept table's save.
#pragma once

#include <sys/stat.h>

#include <cerrno>

#include "files/brief_lock.h"
#include "files/held_path.h"
#include "files/replace_file.h"

// What the user may not do is left alone; anything else is a failure.
inline bool is_refusal(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY; }

inline ReplaceResult refused_or_failed(int error) {
    return {is_refusal(error) ? Replaced::not_writable : Replaced::failed, error};
}

struct Opened {
    bool ok;
    ReplaceResult refusal;  // when not ok
};

// The regular file looked up in `target`, opened with `flags` (never through
// a link, never waiting for a pipe), and still the very file looked up.
Opened open_looked_up(const HeldPath& target, int flags, Descriptor* file);

// Replaces target's name with what `write` makes: a new file renamed over
// it, or the old file (old_fd, -1 for none) written in place. `locked`: what
// the caller holds of old_fd's lock (brief_lock.h): the exclusive lock
// (taken), only a shared one among readers (shared: the old file is then
// never written in place, failed with EBUSY), or none yet (a write in place
// takes the exclusive lock itself). `made`, when given, gets the
// new file after a rename. `must_be_new` (with no old file): a
// file another process put under the name meanwhile is not replaced; the
// result is then failed with EEXIST (where the file system can tell).
struct Made {
    struct stat info {};
    Descriptor file;  // open for reading and writing
};
ReplaceResult replace_held(const HeldPath& target, int old_fd, const FileWriter& write, Lock locked, Made* made,
                           bool must_be_new = false);

// replace_file_safely's steps from the path; with `own_only`, an existing
// file of another user's is left alone (not_writable, EACCES).
ReplaceResult replace_path(const std::string& path, const FileWriter& write, bool own_only);
