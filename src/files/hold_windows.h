// hold_windows.h: another program's hold on a file, waited out, and a lock
// on all of a file, with Windows calls; for the save and the load alike.
// On Windows a virus scanner, an indexer or a sync tool often holds a file
// for a moment, and its locks are mandatory: a locked range cannot be read.
#pragma once

#include <windows.h>

#include <string>

// Names travel as UTF-8; Windows' own calls take them as UTF-16.
inline std::wstring wide_path(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(size > 0 ? size : 1, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

// What another program's hold on the file looks like.
inline bool is_held(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Runs `attempt` until it succeeds, fails for a reason other than a hold, or
// a second has gone by. GetLastError() is attempt's on the way out.
template <typename Attempt>
bool patiently(Attempt&& attempt) {
    constexpr DWORD kPatienceMs = 1000, kStepMs = 25;
    for (DWORD waited = 0;; waited += kStepMs) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        if (!is_held(error) || waited >= kPatienceMs) {
            SetLastError(error);
            return false;
        }
        Sleep(kStepMs);
    }
}

// Opened as others may open it too, even to rename it over.
inline HANDLE open_shared(const std::wstring& name, DWORD access) {
    return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The whole file, from its first byte past any end; 0 or LOCKFILE_EXCLUSIVE_LOCK.
inline bool lock_whole(HANDLE file, DWORD flags) {
    OVERLAPPED at = {};
    return LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at) != 0;
}

inline void unlock_whole(HANDLE file) {
    OVERLAPPED at = {};
    UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &at);
}
