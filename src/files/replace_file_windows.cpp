// replace_file_windows.cpp: the rules of replace_file.h with Windows calls.
// Windows has no owner to keep; another's link or junction
// (link_owner_windows.h) and a read-only file are left alone, and MoveFileEx
// replaces the old file in one step (a plain rename over an existing file
// fails there).
//
// On Windows another program often holds the file for a moment (a virus
// scanner, an indexer, a backup or sync tool), and then it can be neither
// renamed over nor opened: the replacement is tried again for a while, and a
// file that still cannot be replaced is written in place, as on POSIX. The
// in-place write holds an exclusive lock on the file and a load a shared one,
// so a game starting meanwhile never reads half a table.
#include "files/replace_file.h"

#include <windows.h>

#include "files/hold_windows.h"
#include "files/link_owner_windows.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

ReplaceResult result(Replaced how, int error = 0) { return {how, error}; }

int errno_of(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    default: return EIO;
    }
}

bool read_all(const std::wstring& name, std::vector<char>* bytes) {
    const HANDLE file = open_shared(name, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 20);
    DWORD got = 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        ok = bytes->empty() || (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) &&
                                got == bytes->size());
    }
    CloseHandle(file);
    return ok;
}

// The target overwritten from its first byte with the temporary file's
// contents, under an exclusive lock. The new end is set before anything
// changes, so a full disk leaves the old contents; a shorter file is cut last.
ReplaceResult write_in_place(const std::wstring& target, const std::wstring& temporary) {
    std::vector<char> bytes;
    if (!read_all(temporary, &bytes)) return result(Replaced::failed, errno_of(GetLastError()));
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!patiently([&] { return (file = open_shared(target, GENERIC_READ | GENERIC_WRITE)) != INVALID_HANDLE_VALUE; }))
        return result(Replaced::failed, errno_of(GetLastError()));
    if (!patiently([&] { return lock_whole(file, LOCKFILE_EXCLUSIVE_LOCK); })) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        return result(Replaced::failed, errno_of(error));
    }
    LARGE_INTEGER old_size{}, new_size{}, start{};
    new_size.QuadPart = static_cast<LONGLONG>(bytes.size());
    DWORD written = 0;
    bool ok = GetFileSizeEx(file, &old_size);
    if (ok && new_size.QuadPart > old_size.QuadPart)
        ok = SetFilePointerEx(file, new_size, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    ok = ok && SetFilePointerEx(file, start, nullptr, FILE_BEGIN) &&
         (bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                            written == bytes.size())) &&
         SetEndOfFile(file) && FlushFileBuffers(file);
    const DWORD error = GetLastError();
    unlock_whole(file);
    CloseHandle(file);
    return ok ? result(Replaced::in_place) : result(Replaced::failed, errno_of(error));
}

}  // namespace

ReplaceResult replace_file_safely(const std::string& path, const FileWriter& write) {
    const std::wstring target = wide_path(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return result(Replaced::not_writable, EISDIR);
        if (attributes & FILE_ATTRIBUTE_READONLY) return result(Replaced::not_writable, EACCES);
        if (!may_follow(target)) return result(Replaced::not_writable, EACCES);
    }
    std::wstring temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = wide_path(path + ".new-" + std::to_string(GetCurrentProcessId()) + "-" +
                              std::to_string(GetTickCount() + attempt));
        handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle == INVALID_HANDLE_VALUE)
        return result(GetLastError() == ERROR_ACCESS_DENIED ? Replaced::not_writable : Replaced::failed, EACCES);

    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        if (fd >= 0) _close(fd); else CloseHandle(handle);
        DeleteFileW(temporary.c_str());
        return result(Replaced::failed, EIO);
    }
    errno = 0;
    bool ok = write(file) && std::fflush(file) == 0 && FlushFileBuffers(handle);
    const int error = errno != 0 ? errno : EIO;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        DeleteFileW(temporary.c_str());
        return result(Replaced::failed, error);
    }
    if (patiently([&] {
            return MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        }))
        return result(Replaced::renamed);
    const DWORD move_error = GetLastError();
    // Still held by someone: written in place, as a plain save would have been.
    const ReplaceResult outcome =
        exists && is_held(move_error) ? write_in_place(target, temporary) : result(Replaced::failed, errno_of(move_error));
    DeleteFileW(temporary.c_str());
    return outcome;
}
