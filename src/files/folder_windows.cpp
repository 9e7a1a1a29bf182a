// folder_windows.cpp: folders entered and files made new, with Windows
// calls. There are no links to weigh here: a player needs to be an
// administrator to make one.
#include "files/folder.h"

#include <windows.h>

#include <cerrno>

#include "files/hold_windows.h"

bool enter_folder(const std::string& path) {
    if (SetCurrentDirectoryW(wide_path(path).c_str())) return true;
    const DWORD error = GetLastError();
    errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
            : error == ERROR_DIRECTORY                                     ? ENOTDIR
            : error == ERROR_FILENAME_EXCED_RANGE                          ? ENAMETOOLONG
                                                                           : EACCES;
    return false;
}

FileStamp file_stamp(const std::string& name) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(wide_path(name).c_str(), GetFileExInfoStandard, &data)) return {};
    const auto wide = [](DWORD high, DWORD low) { return static_cast<long long>(high) << 32 | low; };
    return {true, wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime) * 100,
            wide(data.nFileSizeHigh, data.nFileSizeLow), 0};
}

bool create_new_file(const std::string& name, const std::string& bytes) {
    const HANDLE file = CreateFileW(wide_path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        errno = GetLastError() == ERROR_FILE_EXISTS ? EEXIST : EACCES;
        return false;
    }
    DWORD written = 0;
    const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                                nullptr) && written == bytes.size());
    if (!ok) errno = EIO;
    return CloseHandle(file) && ok;
}
