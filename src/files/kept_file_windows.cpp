// kept_file_windows.cpp: the rules of kept_file.h with Windows calls.
// Links are weighed by open_file.h's reader (link_owner_windows.h): the
// name found at the load is the file, read at each save through the load's
// own patient, locked reader and replaced as replace_file.h does. The
// replacement renames a new file over the old, so a lock on the file itself
// would be let go with the old file: the copies of the game saving into one
// folder take turns by a named mutex of that folder and file instead, held
// from the read to the end of the replacement, which leaves nothing in the
// folder and lets go when a copy dies. A file held past the read's patience
// is still replaced, patiently, when the load read it (the table shown holds
// it all); never when the load could not.
#include "files/kept_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>

#include "files/hold_windows.h"
#include "files/keep_aside.h"
#include "files/open_file.h"

struct KeptFile::Held {
    std::string path;
    size_t most = 0;
    bool closed = false;
    bool loaded = false;
    std::string at_load;  // what the load read, to judge a file held at a save
};

KeptFile::KeptFile() : held_(new Held) {}
KeptFile::~KeptFile() = default;

namespace {

// Long enough for another copy's save that waits out a scanner's hold.
constexpr DWORD kTurnWaitMs = 5000;

// The mutex's name: the folder by its volume and file index, so that every
// way of naming it (a drive letter, a share, a short name) comes to one
// name, then the file's name in capitals, as Windows compares names.
std::wstring turn_name(const std::string& path) {
    const std::wstring wide = wide_path(path);
    std::wstring full(MAX_PATH, L'\0');
    wchar_t* file_part = nullptr;
    DWORD size = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), &file_part);
    if (size >= full.size()) {
        full.resize(size + 1);
        size = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), &file_part);
    }
    if (size == 0 || file_part == nullptr) return L"";
    std::wstring name(file_part);
    const std::wstring folder(full.data(), file_part);
    CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    std::wstring where;
    const HANDLE handle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    if (handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info)) {
        wchar_t id[40];
        std::swprintf(id, 40, L"%08lx-%08lx%08lx", static_cast<unsigned long>(info.dwVolumeSerialNumber),
                      static_cast<unsigned long>(info.nFileIndexHigh), static_cast<unsigned long>(info.nFileIndexLow));
        where = id;
    } else {
        // Not to be opened: its full name, as the best that is left.
        where = folder;
        CharUpperBuffW(where.data(), static_cast<DWORD>(where.size()));
        for (wchar_t& c : where)
            if (c == L'\\') c = L'/';
    }
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    return L"Local\\Quibbex II save " + where + L" " + name;
}

// This copy's turn at the file, or none where the system gives no mutex
// (the save then goes on alone, as on a file system without locks).
class Turn {
public:
    explicit Turn(const std::string& path) {
        const std::wstring name = turn_name(path);
        if (!name.empty()) mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (mutex_ == nullptr) return;
        const DWORD waited = WaitForSingleObject(mutex_, kTurnWaitMs);
        // Abandoned: a copy died during its save, which left the old file or the new whole.
        owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        taken_ = owned_ || waited != WAIT_TIMEOUT;
    }
    ~Turn() {
        if (owned_) ReleaseMutex(mutex_);
        if (mutex_ != nullptr) CloseHandle(mutex_);
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;
    // False only when another copy kept its turn past the wait.
    bool taken() const { return mutex_ == nullptr || taken_; }

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
    bool taken_ = false;
};

}  // namespace

int KeptFile::load(const std::string& path, size_t most, std::string* bytes) {
    *held_ = Held{path, most, false, false, {}};
    errno = 0;
    if (read_file_start(path, most, bytes)) {
        held_->loaded = true;
        held_->at_load = *bytes;
        return 0;
    }
    const int error = errno != 0 ? errno : EIO;
    held_->closed = error == EACCES;
    return error;
}

ReplaceResult KeptFile::save(const KeptWriter& write, const KeptCheck& loads, KeptAside* aside) {
    if (held_->closed) return {Replaced::not_writable, EACCES};
    const Turn turn(held_->path);
    if (!turn.taken()) return {Replaced::failed, EBUSY};
    std::string bytes;
    errno = 0;
    bool read = read_file_start(held_->path, held_->most, &bytes);
    const bool there = read || errno != ENOENT;
    if (!read && errno == EBUSY && !held_->loaded) return {Replaced::failed, EBUSY};
    const std::string& judged = read ? bytes : held_->at_load;
    if (loads && there && !judged.empty() && !loads(judged)) {
        std::string kept;
        const int error = keep_aside(held_->path, &kept);
        if (aside) *aside = {true, kept};
        if (error != 0) return {error == EACCES ? Replaced::not_writable : Replaced::failed, error};
        read = false;  // the name is free: a new file goes there
    }
    return replace_file_safely(held_->path, [&](std::FILE* out) { return write(read ? &bytes : nullptr, out); });
}

int KeptFile::read_now(std::string* bytes) {
    if (held_->closed) return EACCES;
    errno = 0;
    if (read_file_start(held_->path, held_->most, bytes)) return 0;
    return errno != 0 ? errno : EIO;
}
