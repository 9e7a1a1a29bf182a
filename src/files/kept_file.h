// kept_file.h: a file read once at start and written back whole later
// (QBX.SAV). What the load found is held until the last save, so that a
// save writes only the file that was loaded, never what a name leads to by
// then, and each save starts from the file as it is on disk at that moment,
// so that what another copy of the game saved meanwhile is kept.
//
// The load follows the rules of open_file.h. A save then looks only at the
// name in the folder held since the load (POSIX: no path is looked up
// again) and writes, by the rules of replace_file.h:
// - the file loaded (the same device and inode);
// - or, where another copy's save has replaced it since, a plain file of
//   one name, not a link, owned by the user or by the owner of the file
//   loaded;
// - or, where nothing was there at the load, a new file in that folder.
// Anything else found there by then (a link, a folder, another's file, a
// file of several names) is left alone (not_writable). The save holds the
// file's exclusive lock while it reads and replaces it (Windows: a turn the
// copies of the game take, see kept_file_windows.cpp). Past the wait, a
// file only readers hold is still replaced by a new file, under a shared
// lock of the save's own (lock_to_replace, brief_lock.h), never written in
// place; a writer's lock held past it, or a file that could only be written
// in place, fails the save with EBUSY, and the next save tries again.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "files/replace_file.h"

// Writes the new contents. `now` is the start of the file as it is on disk
// under the lock (at most the load's `most` bytes), or nullptr when there is
// none or it cannot be read.
using KeptWriter = std::function<bool(const std::string* now, std::FILE* out)>;

// Whether the start of the file on disk (at most the load's `most` bytes) is
// one the program would load. A save given it never writes over a file it
// refuses: the file is first renamed aside (keep_aside.h), and the save then
// makes a new file under the name. A file of no bytes holds nothing to
// keep. One the save cannot read is kept aside too (POSIX); on Windows,
// where another program often holds it for a moment, it is judged by what
// the load read. A file that cannot be kept aside is left as it is, and
// nothing is written.
using KeptCheck = std::function<bool(const std::string& start)>;
// What a save did with a file it found refused: `found`, and the name it
// was renamed to beside it ("" when it could not be kept aside).
struct KeptAside {
    bool found = false;
    std::string name;
};

class KeptFile {
public:
    KeptFile();
    ~KeptFile();
    // Reads at most `most` bytes of path; 0, or the errno of the failure:
    // ENOENT for nothing there (a save makes it), EBUSY for a file another
    // program held past the wait, EACCES for one closed to the user, EPERM
    // for a link not followed, EINVAL/EISDIR for no plain file, or another.
    // A file closed to the user is never written over by a save: what could
    // not be read might be anything.
    int load(const std::string& path, size_t most, std::string* bytes);
    // The file as a save would take it now (the file loaded, or the one
    // another copy's save put in its place; see above), read under the
    // load's shared lock: 0, or the errno, as load's (EBUSY held, ENOENT
    // nothing there, EACCES anything a save leaves alone). Writes nothing.
    int read_now(std::string* bytes);
    ReplaceResult save(const KeptWriter& write, const KeptCheck& loads = {}, KeptAside* aside = nullptr);

private:
    struct Held;
    std::unique_ptr<Held> held_;
};
