// folder_windows.cpp: folders entered and files made new, with Windows
// calls. A link or junction on the way is followed only by the rule of
// link_owner_windows.h: any user may make a junction.
#include "files/folder.h"

#include <windows.h>

#include <cerrno>

#include "files/hold_windows.h"
#include "files/link_owner_windows.h"

bool enter_folder(const std::string& path) {
    // Each name on the way is held from its check until the folder is entered.
    const std::wstring name = wide_path(path);
    HeldNames held;
    if (!may_follow_every_name(name, &held)) return false;
    if (SetCurrentDirectoryW(name.c_str())) return true;
    const DWORD error = GetLastError();
    errno = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ENOENT
            : error == ERROR_DIRECTORY                                     ? ENOTDIR
            : error == ERROR_FILENAME_EXCED_RANGE                          ? ENAMETOOLONG
                                                                           : EACCES;
    return false;
}

// Asked of Windows itself, as long as it is: the C library's own reading
// of the current folder stops at 260 characters.
std::string current_folder() {
    std::wstring folder(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
        if (length == 0) return "";
        if (length < folder.size()) {
            folder.resize(length);
            break;
        }
        folder.resize(length);  // the size it needs, with the ending zero
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), nullptr, 0, nullptr, nullptr);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), text.data(), size, nullptr,
                            nullptr);
    return text;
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
