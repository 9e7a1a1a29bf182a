// replace_file.h: replacing a file so that a crash, a kill, a full disk, a
// second process or a planted link can never leave it cut, mixed, or written
// somewhere else. The game's best times and the hosts' outputs both use it.
//
// The rules, in order:
// - The path is looked up once, a name at a time, and the folder and the
//   file found are held open: every later step works from them, so nothing
//   swapped in meanwhile (a link, a folder) can send the write elsewhere.
// - A link on the way is followed only when it belongs to the user or to
//   root; anyone else's is left alone, as a file the user may not write
//   (not_writable). A link to a file not there is never followed to make it
//   (not_writable). At most 40 links, as the kernel's limit.
// - The file a link ends at is the file replaced; the link stays a link.
// - An existing file that is not a regular file, or that the user may not
//   write, is left alone: nothing is done (not_writable).
// - The new contents go into a temporary file of a unique name in the
//   target's folder (created exclusively, never through a link, with the old
//   file's mode and owner), are flushed to the disk, and the file is renamed
//   over the target (renamed). Any failure removes that temporary file and no
//   other, and leaves the target as it was (failed).
// - When the folder takes no new file, the replacement could not keep the
//   old file's owner, or the name cannot be replaced (a file mounted there),
//   an existing writable file is overwritten in place, as a plain
//   open-for-writing would have done (in_place). Space is reserved before the
//   first byte changes, so a full disk still leaves it whole, and a reader
//   that holds the file's lock (open_file.h) sees the old or the new whole.
//   A file with more than one name is never written in place: another name
//   of it (a hard link a stranger made) may be a file of the user's.
// - Where another program may hold the file for a moment (Windows: a virus
//   scanner, an indexer), the replacement waits a little for it first.
//
// POSIX systems in replace_file_posix.cpp, Windows in replace_file_windows.cpp.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

enum class Replaced { renamed, in_place, not_writable, failed };

struct ReplaceResult {
    Replaced how = Replaced::failed;
    int error = 0;  // the errno value behind not_writable and failed
    bool written() const { return how == Replaced::renamed || how == Replaced::in_place; }
};

// `write` puts the whole new contents into the stream and says whether it
// could; false (or a failed flush) abandons the replacement.
using FileWriter = std::function<bool(std::FILE*)>;

ReplaceResult replace_file_safely(const std::string& path, const FileWriter& write);
