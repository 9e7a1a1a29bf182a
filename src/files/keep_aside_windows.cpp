// keep_aside_windows.cpp: the rules of keep_aside.h with Windows calls,
// whose names already match whatever their case.
#include "files/keep_aside.h"

#include <windows.h>

#include <cerrno>

#include "files/hold_windows.h"

int keep_aside(const std::string& path, std::string* kept) {
    const size_t slash = path.find_last_of("\\/:");
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::wstring from = wide_path(path);
    for (int number = 1; number <= kAsideNames; ++number) {
        const std::string aside = aside_name(number);
        const std::wstring to = wide_path(folder + aside);
        // Without MOVEFILE_REPLACE_EXISTING: a name taken is never replaced.
        if (patiently([&] { return MoveFileExW(from.c_str(), to.c_str(), 0) != 0; })) {
            *kept = aside;
            return 0;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) continue;
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return EBUSY;
        return error == ERROR_ACCESS_DENIED ? EACCES : EIO;
    }
    return EEXIST;
}
