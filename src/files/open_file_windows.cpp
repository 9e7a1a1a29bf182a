// open_file_windows.cpp: the rules of open_file.h with Windows calls. A link
// is followed only by the rule of link_owner_windows.h; a name that is not a
// plain file is refused.
// A file held by another program for a moment (a scanner) is waited for, and
// a read holds a shared lock: Windows' locks are mandatory, so while a write
// in place holds its lock a read would fail, not see half the file.
#include "files/open_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "files/hold_windows.h"
#include "files/link_owner_windows.h"

namespace {

std::FILE* open_plain(const std::string& path, const wchar_t* mode, bool may_be_missing) {
    const std::wstring name = wide_path(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && !may_be_missing) return nullptr;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        return nullptr;
    }
    HeldNames held;
    if (!may_follow(name, &held)) return nullptr;
    return _wfopen(name.c_str(), mode);
}

}  // namespace

std::FILE* open_to_read(const std::string& path) {
    const std::wstring name = wide_path(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        errno = ENOENT;
        return nullptr;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return nullptr;
    }
    // The name is held from its check until the file is open.
    HeldNames held;
    if (!may_follow(name, &held)) return nullptr;
    HANDLE handle = INVALID_HANDLE_VALUE;
    if (!patiently([&] { return (handle = open_shared(name, GENERIC_READ)) != INVALID_HANDLE_VALUE; })) {
        errno = is_held(GetLastError()) ? EBUSY : EACCES;
        return nullptr;
    }
    if (GetFileType(handle) != FILE_TYPE_DISK || !patiently([&] { return lock_whole(handle, 0); })) {
        CloseHandle(handle);
        errno = EBUSY;
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_RDONLY);
    std::FILE* file = fd >= 0 ? _fdopen(fd, "rb") : nullptr;
    if (file == nullptr) {
        if (fd >= 0) _close(fd); else CloseHandle(handle);
        return nullptr;
    }
    return file;   // closing it ends the lock
}

// Binary, so that a recording made here is the same bytes as on every other
// system, and its link the same link.
std::FILE* open_to_write(const std::string& path) { return open_plain(path, L"wb", true); }

// A file's owner is the system's access list's business here: an output is
// replaced as the table is.
ReplaceResult replace_output(const std::string& path, const FileWriter& write) {
    return replace_file_safely(path, write);
}
