// replace_file_windows.cpp: the rules of replace_file.h with Windows calls.
// Windows has no links to follow here and no owner to keep; a read-only file
// is left alone, and MoveFileEx replaces the old file in one step (a plain
// rename over an existing file fails there).
#include "files/replace_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string>

namespace {

ReplaceResult result(Replaced how, int error = 0) { return {how, error}; }

// Names travel as UTF-8; Windows' own calls take them as UTF-16.
std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(size > 0 ? size : 1, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

}  // namespace

ReplaceResult replace_file_safely(const std::string& path, const FileWriter& write) {
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return result(Replaced::not_writable, EISDIR);
        if (attributes & FILE_ATTRIBUTE_READONLY) return result(Replaced::not_writable, EACCES);
    }
    std::string temporary;
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = path + ".new-" + std::to_string(GetCurrentProcessId()) + "-" +
                    std::to_string(GetTickCount() + attempt);
        handle = CreateFileW(wide(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
        if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (handle == INVALID_HANDLE_VALUE)
        return result(GetLastError() == ERROR_ACCESS_DENIED ? Replaced::not_writable : Replaced::failed, EACCES);

    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        if (fd >= 0) _close(fd); else CloseHandle(handle);
        DeleteFileW(wide(temporary).c_str());
        return result(Replaced::failed, EIO);
    }
    errno = 0;
    bool ok = write(file) && std::fflush(file) == 0 && FlushFileBuffers(handle);
    const int error = errno != 0 ? errno : EIO;
    ok = std::fclose(file) == 0 && ok;
    if (ok && MoveFileExW(wide(temporary).c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return result(Replaced::renamed);
    DeleteFileW(wide(temporary).c_str());
    return result(Replaced::failed, error);
}
