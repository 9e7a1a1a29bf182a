// kept_file_posix.cpp: the rules of kept_file.h with POSIX calls. The load
// holds the folder the name was found in; every save works from it.
#include "files/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/brief_lock.h"
#include "files/held_path.h"
#include "files/keep_aside.h"
#include "files/replace_held.h"

struct KeptFile::Held {
    HeldPath path;
    int load_error = ENOENT;   // hold_path's, when the look-up itself failed
    bool looked_up = false;
    bool closed = false;       // there, but the user may not read it
    bool loaded = false;       // a file was found: `file` is what it was
    struct stat file {};
    // That file, kept open where it could be opened: while it is, no file
    // made since (a stranger's, in a folder both may write) can be given
    // its inode number and pass for it.
    Descriptor open_file;
    size_t most = 0;
};

KeptFile::KeptFile() : held_(new Held) {}
KeptFile::~KeptFile() = default;

namespace {

ReplaceResult refusal(int error) { return {Replaced::not_writable, error}; }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file loaded (`loaded` is what it was, when there was one), or a plain
// file of one name of the user's or of the loaded file's owner: the table
// another copy of the game saved since.
bool may_take(const struct stat* loaded, const struct stat& now) {
    const bool loaded_file = loaded != nullptr && same_file(now, *loaded);
    const bool saved_since =
        now.st_nlink == 1 && (now.st_uid == geteuid() || (loaded != nullptr && now.st_uid == loaded->st_uid));
    return loaded_file || saved_since;
}

int read_start(int fd, size_t most, std::string* bytes) {
    bytes->assign(most, '\0');
    size_t done = 0;
    while (done < most) {
        const ssize_t n = pread(fd, bytes->data() + done, most - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    bytes->resize(done);
    return 0;
}

}  // namespace

int KeptFile::load(const std::string& path, size_t most, std::string* bytes) {
    held_.reset(new Held);
    Held& h = *held_;
    h.most = most;
    if (!hold_path(path, &h.path)) {
        h.load_error = errno == EACCES ? EPERM : errno;  // a link not followed
        return h.load_error;
    }
    h.looked_up = true;
    if (!h.path.exists) return ENOENT;
    h.loaded = true;
    h.file = h.path.info;
    Descriptor file;
    const Opened opened = open_looked_up(h.path, O_RDONLY, &file);
    if (!opened.ok) {
        h.closed = opened.refusal.error == EACCES;
        return opened.refusal.error;
    }
    const bool held = lock_briefly(file.fd, false) == Lock::held;
    const int error = held ? EBUSY : read_start(file.fd, most, bytes);
    if (!held) unlock(file.fd);
    h.open_file.reset(file.release());
    return error;
}

ReplaceResult KeptFile::save(const KeptWriter& write, const KeptCheck& loads, KeptAside* aside) {
    Held& h = *held_;
    if (!h.looked_up) return refused_or_failed(h.load_error == EPERM ? EACCES : h.load_error);
    // A link to nothing: making the file it names would write wherever the
    // link was pointed.
    if (!h.loaded && h.path.through_link) return refusal(ENOENT);
    if (h.closed) return refusal(EACCES);
    if (h.loaded && !S_ISREG(h.file.st_mode)) return refusal(S_ISDIR(h.file.st_mode) ? EISDIR : EINVAL);

    // Another copy's save may replace the file between the look and the
    // lock: the name is looked at again once locked, a few times at most.
    bool renamed_aside = false;  // a file that would not load goes by a rename, not a second name
    for (int attempt = 0; attempt < 20; ++attempt) {
        HeldPath target;
        target.folder.reset(fcntl(h.path.folder.fd, F_DUPFD_CLOEXEC, 0));
        if (target.folder.fd < 0) return {Replaced::failed, errno};
        target.name = h.path.name;
        struct stat now;
        if (fstatat(target.folder.fd, target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return refused_or_failed(errno);
            // Nothing there now: a new file in the folder held, unless another
            // copy made one meanwhile, which is then read like any other.
            Made made;
            const ReplaceResult outcome = replace_held(
                target, -1, [&](std::FILE* out) { return write(nullptr, out); }, Lock::none, &made, true);
            if (outcome.how == Replaced::failed && outcome.error == EEXIST) continue;
            if (outcome.how == Replaced::renamed) {
                h.loaded = true;
                h.file = made.info;
                h.open_file.reset(made.file.release());
            }
            return outcome;
        }
        // A file a rename is replacing at this very moment shows no name.
        if (now.st_nlink == 0) continue;
        target.exists = true;
        target.info = now;
        if (S_ISLNK(now.st_mode)) return refusal(EACCES);  // put there since: never followed
        if (!S_ISREG(now.st_mode)) return refusal(S_ISDIR(now.st_mode) ? EISDIR : EINVAL);
        if (!may_take(h.loaded ? &h.file : nullptr, now)) return refusal(EACCES);

        Descriptor file(openat(target.folder.fd, target.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (file.fd < 0) {
            if (errno == ENOENT || errno == ELOOP) continue;  // replaced since the look: look again
            return refused_or_failed(errno);
        }
        struct stat opened;
        if (fstat(file.fd, &opened) != 0) return {Replaced::failed, errno};
        if (!same_file(opened, now)) continue;
        // A reader's lock held past the wait still lets the file be replaced
        // (brief_lock.h); a writer's does not.
        const Lock lock = lock_to_replace(file.fd);
        if (lock == Lock::held) return {Replaced::failed, EBUSY};
        struct stat after;
        if (fstatat(target.folder.fd, target.name.c_str(), &after, AT_SYMLINK_NOFOLLOW) != 0 ||
            !same_file(after, now)) {
            if (lock != Lock::none) unlock(file.fd);
            continue;
        }
        std::string bytes;
        const bool read = read_start(file.fd, h.most, &bytes) == 0;
        // A file that would not load keeps its bytes under a name of its own:
        // a second name, so that QBX.SAV is the old file or the new at every
        // moment, or, where the file system has no links or the file could
        // only be written in place, a rename, after which a new file takes the name.
        std::string kept;
        if (loads && !(read && (bytes.empty() || loads(bytes)))) {
            const bool as_link = !renamed_aside;
            const int error = keep_aside(target.folder.fd, target.name, as_link, &kept);
            if (as_link && (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS)) {
                if (lock != Lock::none) unlock(file.fd);
                renamed_aside = true;
                continue;
            }
            if (error != 0 || !as_link) {
                if (lock != Lock::none) unlock(file.fd);
                if (aside) *aside = {true, kept};
                if (error != 0) return refused_or_failed(error);
                continue;
            }
        }
        Made made;
        const ReplaceResult outcome = replace_held(
            target, file.fd, [&](std::FILE* out) { return write(read ? &bytes : nullptr, out); }, lock, &made);
        if (lock != Lock::none) unlock(file.fd);
        if (!kept.empty()) {
            if (outcome.written()) {
                if (aside) *aside = {true, kept};
            } else {
                drop_aside(target.folder.fd, kept, now);  // as it was
                // Only writable in place, which a file of two names never is.
                if (outcome.error == EMLINK && !renamed_aside) {
                    renamed_aside = true;
                    continue;
                }
            }
        }
        if (outcome.how == Replaced::renamed) {
            h.file = made.info;
            h.open_file.reset(made.file.release());
        }
        if (outcome.how == Replaced::in_place) {
            h.file = now;
            h.open_file.reset(file.release());
        }
        h.loaded = h.loaded || outcome.written();
        return outcome;
    }
    return {Replaced::failed, EBUSY};
}

int KeptFile::read_now(std::string* bytes) {
    const Held& h = *held_;
    // Whatever a save would leave alone is not read either.
    if (!h.looked_up) return h.load_error;
    if (!h.loaded && h.path.through_link) return ENOENT;
    if (h.closed) return EACCES;
    if (h.loaded && !S_ISREG(h.file.st_mode)) return S_ISDIR(h.file.st_mode) ? EISDIR : EINVAL;
    // As the save does: a file replaced between the look and the open is
    // looked at again, a few times at most.
    for (int attempt = 0; attempt < 20; ++attempt) {
        HeldPath target;
        target.folder.reset(fcntl(h.path.folder.fd, F_DUPFD_CLOEXEC, 0));
        if (target.folder.fd < 0) return errno;
        target.name = h.path.name;
        if (fstatat(target.folder.fd, target.name.c_str(), &target.info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
        if (target.info.st_nlink == 0) continue;
        target.exists = true;
        if (S_ISLNK(target.info.st_mode)) return EACCES;  // put there since: never followed
        if (S_ISREG(target.info.st_mode) && !may_take(h.loaded ? &h.file : nullptr, target.info)) return EACCES;
        Descriptor file;
        const Opened opened = open_looked_up(target, O_RDONLY, &file);
        if (!opened.ok && (opened.refusal.error == ENOENT || opened.refusal.error == EINVAL) &&
            S_ISREG(target.info.st_mode))
            continue;  // replaced since the look: look again
        if (!opened.ok) return opened.refusal.error;
        if (lock_briefly(file.fd, false) == Lock::held) return EBUSY;
        const int error = read_start(file.fd, h.most, bytes);
        unlock(file.fd);
        return error;
    }
    return EBUSY;
}
