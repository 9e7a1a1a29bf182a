// replace_file_posix.cpp: the rules of replace_file.h with POSIX calls.
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>

namespace {

constexpr int kMaxLinkHops = 40;  // as many as the kernel follows

// Closes on every way out.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    int release() {
        const int kept = fd;
        fd = -1;
        return kept;
    }
};

ReplaceResult result(Replaced how, int error = 0) { return {how, error}; }

// What the user may not do is left alone; anything else is a failure.
bool is_refusal(int error) { return error == EACCES || error == EPERM || error == EROFS || error == ETXTBSY; }

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of links at the last component ends at: that file is
// replaced, so the link (a table kept in a synced folder) stays a link.
bool follow_links(std::string path, std::string* target) {
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = path;
            return true;
        }
        char buffer[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
        if (length < 0) return false;
        if (length == 0 || static_cast<size_t>(length) == sizeof buffer) {
            errno = length == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer, static_cast<size_t>(length));
        path = link.front() == '/' ? link : folder_of(path) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// A name nobody else uses: another process saving at the same moment makes
// its own, and a planted file or link of this name is never opened.
int create_temporary(const std::string& target, mode_t mode, std::string* name) {
    static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(getpid()) ^
                               static_cast<unsigned>(std::time(nullptr)));
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = target + ".new-";
        for (int i = 0; i < 8; ++i) *name += kLetters[random() % (sizeof kLetters - 1)];
        const int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Only the file this call made: whatever another process put under a name
// is never removed.
void remove_own(const std::string& name, const struct stat& own) {
    struct stat now;
    if (lstat(name.c_str(), &now) == 0 && now.st_dev == own.st_dev && now.st_ino == own.st_ino)
        unlink(name.c_str());
}

// So that the rename itself survives a power cut. Not every file system can
// sync a folder; the file is in place either way.
void sync_folder(const std::string& folder) {
    Descriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

// The old file overwritten from its first byte, for a folder that takes no
// new file. All of the space is reserved before anything changes, so a full
// disk leaves the old contents; bytes past a shorter new end are cut last.
ReplaceResult write_in_place(int fd, const FileWriter& write) {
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

    const int reserved = posix_fallocate(fd, 0, static_cast<off_t>(size));
    if (reserved == ENOSPC || reserved == EDQUOT || reserved == EFBIG) return result(Replaced::failed, reserved);
    for (size_t done = 0; done < size;) {
        const ssize_t n = pwrite(fd, bytes + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return result(Replaced::failed, n < 0 ? errno : EIO);
        done += static_cast<size_t>(n);
    }
    if (ftruncate(fd, static_cast<off_t>(size)) != 0 || fsync(fd) != 0) return result(Replaced::failed, errno);
    return result(Replaced::in_place);
}

}  // namespace

ReplaceResult replace_file_safely(const std::string& path, const FileWriter& write) {
    std::string target;
    if (!follow_links(path, &target)) return result(Replaced::failed, errno);

    struct stat old;
    const bool exists = lstat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return result(Replaced::failed, errno);
    // Opened for writing, never truncated: proof that the user may write it,
    // and the way in when it must be written in place.
    Descriptor old_file(-1);
    if (exists) {
        if (!S_ISREG(old.st_mode)) return result(Replaced::not_writable, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
        old_file.fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (old_file.fd < 0) return result(is_refusal(errno) ? Replaced::not_writable : Replaced::failed, errno);
    }

    const mode_t mode = exists ? old.st_mode & 07777 : 0666;
    std::string temporary;
    Descriptor new_file(create_temporary(target, mode, &temporary));
    if (new_file.fd < 0) {
        const int error = errno;
        if (old_file.fd >= 0 && is_refusal(error)) return write_in_place(old_file.fd, write);
        return result(is_refusal(error) ? Replaced::not_writable : Replaced::failed, error);
    }
    struct stat own;
    if (fstat(new_file.fd, &own) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return result(Replaced::failed, error);
    }

    // The replacement is the same file to everyone else: same owner, same
    // mode (the umask had its say at creation). When the owner cannot be
    // kept, the old file is written in place instead.
    if (exists) {
        bool kept = true;
        if (own.st_uid != old.st_uid || own.st_gid != old.st_gid)
            kept = fchown(new_file.fd, old.st_uid, old.st_gid) == 0;
        kept = kept && fchmod(new_file.fd, mode) == 0;
        if (!kept) {
            close(new_file.release());
            remove_own(temporary, own);
            return write_in_place(old_file.fd, write);
        }
    }

    if (!write_and_sync(new_file, write)) {
        const int error = errno;
        remove_own(temporary, own);
        return result(Replaced::failed, error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        remove_own(temporary, own);
        return result(Replaced::failed, error);
    }
    sync_folder(folder_of(target));
    return result(Replaced::renamed);
}

std::FILE* open_for_loading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }
