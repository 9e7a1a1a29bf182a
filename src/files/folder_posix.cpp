// folder_posix.cpp: folders entered and files made new, with POSIX calls.
#include "files/folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "files/held_path.h"

namespace {
std::string entered;  // the folder enter_folder last entered, by the name it was given
}  // namespace

bool enter_folder(const std::string& path) {
    const std::string named = absolute_path(path);  // from the folder it is entered from
    Descriptor folder;
    if (!hold_folder(path, &folder) || fchdir(folder.fd) != 0) return false;
    entered = named;
    return true;
}

// The system cannot name a folder past PATH_MAX under one closed to reading
// (it looks each name up in the folder above): the name it was entered by
// names it then.
std::string current_folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? entered : folder.string();
}

FileStamp file_stamp(const std::string& name) {
    struct stat info;
    if (lstat(name.c_str(), &info) != 0) return {};
    return {true, static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec,
            static_cast<long long>(info.st_size), static_cast<long long>(info.st_ino)};
}

bool create_new_file(const std::string& name, const std::string& bytes) {
    Descriptor file(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.fd < 0) return false;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return close(file.release()) == 0;
}
