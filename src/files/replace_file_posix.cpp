// replace_file_posix.cpp: the rules of replace_file.h with POSIX calls. The
// path is looked up once (held_path.h); every later call works from the
// folder and the file held open then, never from the name again.
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>

#include "files/brief_lock.h"
#include "files/held_path.h"
#include "files/replace_held.h"

namespace {

ReplaceResult result(Replaced how, int error = 0) { return {how, error}; }

// A name nobody else uses: another process saving at the same moment makes
// its own, and a planted file or link of this name is never opened.
int create_temporary(const HeldPath& target, mode_t mode, std::string* name) {
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(getpid()) ^
                               static_cast<unsigned>(std::time(nullptr)));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = target.name + ".new-";
        for (int i = 0; i < 8; ++i) *name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd =
            openat(target.folder.fd, name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Only the file this call made: whatever another process put under a name
// is never removed.
void remove_own(const HeldPath& target, const std::string& name, const struct stat& own) {
    struct stat now;
    if (fstatat(target.folder.fd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == own.st_dev &&
        now.st_ino == own.st_ino)
        unlinkat(target.folder.fd, name.c_str(), 0);
}

// So that the rename itself survives a power cut. Not every file system can
// sync a folder; the file is in place either way.
void sync_folder(const HeldPath& target) {
    Descriptor dir(openat(target.folder.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd >= 0) fsync(dir.fd);
}

// Runs the writer into the descriptor and flushes it to the disk. The
// descriptor is closed either way; errno says why on failure.
bool write_and_sync(Descriptor& file_fd, const FileWriter& write) {
    std::FILE* file = fdopen(file_fd.fd, "wb");
    if (file == nullptr) return false;
    const int fd = file_fd.release();
    errno = 0;
    bool ok = write(file) && std::fflush(file) == 0 && fsync(fd) == 0;
    int error = errno;
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    errno = error != 0 ? error : EIO;
    return ok;
}

bool write_at(int fd, const char* bytes, size_t size, off_t at) {
    for (size_t done = 0; done < size;) {
        const ssize_t n = pwrite(fd, bytes + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Room for `size` bytes before any byte of the old contents changes. Where
// the file system cannot reserve space (ext3, for one), the new bytes past
// the old end are written first instead: they change nothing the old table
// holds, and a full disk stops them. Returns 0 or the error.
int reserve(int fd, const char* bytes, size_t size, off_t old_size) {
    const int reserved = posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (reserved == 0 || reserved == ENOSPC || reserved == EDQUOT || reserved == EFBIG) return reserved;
    if (static_cast<off_t>(size) <= old_size) return 0;
    if (write_at(fd, bytes + old_size, size - static_cast<size_t>(old_size), old_size)) return 0;
    const int error = errno;
    if (ftruncate(fd, old_size) != 0) return errno;
    return error;
}

// The old file overwritten from its first byte, for a folder that takes no
// new file. All of the space is reserved before anything changes, so a full
// disk leaves the old contents; bytes past a shorter new end are cut last.
// A game reading the file meanwhile waits on the lock instead of seeing a mix.
// A file of more than one name is left alone: a stranger may have given a
// file of the user's this name (fs.protected_hardlinks at 0).
ReplaceResult write_in_place(int fd, const FileWriter& write, Lock locked) {
    struct stat old;
    if (fstat(fd, &old) != 0) return result(Replaced::failed, errno);
    if (old.st_nlink > 1) return result(Replaced::not_writable, EMLINK);
    // Readers hold it: they would see it change under their lock.
    if (locked == Lock::shared) return result(Replaced::failed, EBUSY);
    char* bytes = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&bytes, &size);
    if (memory == nullptr) return result(Replaced::failed, errno);
    errno = 0;
    const bool made = write(memory);
    const int write_error = errno;
    const bool closed = std::fclose(memory) == 0;
    const std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
    if (!made || !closed) return result(Replaced::failed, write_error != 0 ? write_error : EIO);

    const Lock lock = locked == Lock::taken ? Lock::none : lock_briefly(fd, true);
    if (lock == Lock::held) return result(Replaced::failed, EBUSY);
    int error = reserve(fd, bytes, size, old.st_size);
    if (error == 0 && !(write_at(fd, bytes, size, 0) && ftruncate(fd, static_cast<off_t>(size)) == 0)) error = errno;
    if (lock == Lock::taken) unlock(fd);
    if (error != 0) return result(Replaced::failed, error);
    if (fsync(fd) != 0) return result(Replaced::failed, errno);
    return result(Replaced::in_place);
}

int rename_into(const HeldPath& target, const std::string& temporary, bool must_be_new) {
#ifdef RENAME_NOREPLACE
    if (must_be_new) {
        const int done = renameat2(target.folder.fd, temporary.c_str(), target.folder.fd, target.name.c_str(),
                                   RENAME_NOREPLACE);
        if (done == 0 || (errno != EINVAL && errno != ENOSYS)) return done;
        // A file system that cannot tell: the plain rename, as everywhere else.
    }
#else
    (void)must_be_new;
#endif
    return renameat(target.folder.fd, temporary.c_str(), target.folder.fd, target.name.c_str());
}

}  // namespace

Opened open_looked_up(const HeldPath& target, int flags, Descriptor* file) {
    const struct stat& looked = target.info;
    if (!S_ISREG(looked.st_mode))
        return {false, result(Replaced::not_writable, S_ISDIR(looked.st_mode) ? EISDIR : EINVAL)};
    file->reset(openat(target.folder.fd, target.name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file->fd < 0) return {false, refused_or_failed(errno == ELOOP ? EACCES : errno)};
    struct stat opened;
    if (fstat(file->fd, &opened) != 0) return {false, result(Replaced::failed, errno)};
    if (!S_ISREG(opened.st_mode) || opened.st_dev != looked.st_dev || opened.st_ino != looked.st_ino)
        return {false, result(Replaced::not_writable, EINVAL)};
    return {true, {}};
}

ReplaceResult replace_held(const HeldPath& target, int old_fd, const FileWriter& write, Lock locked, Made* made,
                           bool must_be_new) {
    struct stat old {};
    if (old_fd >= 0 && fstat(old_fd, &old) != 0) return result(Replaced::failed, errno);
    const mode_t mode = old_fd >= 0 ? old.st_mode & 07777 : 0666;
    std::string temporary;
    Descriptor new_file(create_temporary(target, mode, &temporary));
    if (new_file.fd < 0) {
        const int error = errno;
        if (old_fd >= 0 && is_refusal(error)) return write_in_place(old_fd, write, locked);
        return refused_or_failed(error);
    }
    struct stat own;
    if (fstat(new_file.fd, &own) != 0) {
        const int error = errno;
        unlinkat(target.folder.fd, temporary.c_str(), 0);
        return result(Replaced::failed, error);
    }

    // The replacement is the same file to everyone else: same owner, same
    // mode (the umask had its say at creation). When the owner cannot be
    // kept, the old file is written in place instead.
    if (old_fd >= 0) {
        bool kept = true;
        if (own.st_uid != old.st_uid || own.st_gid != old.st_gid)
            kept = fchown(new_file.fd, old.st_uid, old.st_gid) == 0;
        kept = kept && fchmod(new_file.fd, mode) == 0;
        if (!kept) {
            new_file.reset();
            remove_own(target, temporary, own);
            return write_in_place(old_fd, write, locked);
        }
    }

    Descriptor kept(made ? fcntl(new_file.fd, F_DUPFD_CLOEXEC, 0) : -1);
    if (!write_and_sync(new_file, write)) {
        const int error = errno;
        remove_own(target, temporary, own);
        return result(Replaced::failed, error);
    }
    // Renamed within the folder held: the name is replaced as it stands now,
    // and a link put there meanwhile is replaced itself, never followed. A
    // file that must be new takes a name nobody took meanwhile, or none.
    if (rename_into(target, temporary, old_fd < 0 && must_be_new) != 0) {
        const int error = errno;
        remove_own(target, temporary, own);
        // A file mounted over the name (a container's volume) cannot be
        // replaced, only written.
        if (error == EBUSY && old_fd >= 0) return write_in_place(old_fd, write, locked);
        return result(Replaced::failed, error);
    }
    sync_folder(target);
    if (made) {
        made->info = own;
        made->file.reset(kept.release());
    }
    return result(Replaced::renamed);
}

ReplaceResult replace_path(const std::string& path, const FileWriter& write, bool own_only) {
    HeldPath target;
    if (!hold_path(path, &target)) return refused_or_failed(errno);
    // A link to nothing: making the file it names would write wherever the
    // link was pointed.
    if (!target.exists && target.through_link) return result(Replaced::not_writable, ENOENT);

    // Opened for writing, never truncated: proof that the user may write it,
    // and the way in when it must be written in place. It must still be the
    // file looked up: anything swapped in since is left alone.
    Descriptor old_file;
    if (target.exists) {
        const Opened opened = open_looked_up(target, O_WRONLY, &old_file);
        if (!opened.ok) return opened.refusal;
        struct stat old;
        if (fstat(old_file.fd, &old) != 0) return result(Replaced::failed, errno);
        if (own_only && old.st_uid != geteuid()) return result(Replaced::not_writable, EACCES);
    }
    return replace_held(target, old_file.fd, write, Lock::none, nullptr);
}

ReplaceResult replace_file_safely(const std::string& path, const FileWriter& write) {
    return replace_path(path, write, false);
}
