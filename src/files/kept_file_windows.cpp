// kept_file_windows.cpp: the rules of kept_file.h with Windows calls.
// There are no links to follow here: the name found at the load is the
// file, read at each save through the load's own patient, locked reader
// and replaced as replace_file.h does. A copy saving between that read and
// the replacement is not waited for, as the POSIX lock does. A file held
// past the read's patience is still replaced, patiently, when the load read
// it (the table shown holds it all); never when the load could not.
#include "files/kept_file.h"

#include <cerrno>

#include "files/open_file.h"

struct KeptFile::Held {
    std::string path;
    size_t most = 0;
    bool closed = false;
    bool loaded = false;
};

KeptFile::KeptFile() : held_(new Held) {}
KeptFile::~KeptFile() = default;

int KeptFile::load(const std::string& path, size_t most, std::string* bytes) {
    *held_ = Held{path, most, false, false};
    errno = 0;
    if (read_file_start(path, most, bytes)) {
        held_->loaded = true;
        return 0;
    }
    const int error = errno != 0 ? errno : EIO;
    held_->closed = error == EACCES;
    return error;
}

ReplaceResult KeptFile::save(const KeptWriter& write) {
    if (held_->closed) return {Replaced::not_writable, EACCES};
    std::string bytes;
    errno = 0;
    const bool read = read_file_start(held_->path, held_->most, &bytes);
    if (!read && errno == EBUSY && !held_->loaded) return {Replaced::failed, EBUSY};
    return replace_file_safely(held_->path, [&](std::FILE* out) { return write(read ? &bytes : nullptr, out); });
}
