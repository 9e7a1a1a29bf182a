// open_file_windows.cpp: the rules of open_file.h with Windows calls. There
// are no links to follow here; a name that is not a plain file is refused.
#include "files/open_file.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>

namespace {

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(size > 0 ? size : 1, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

std::FILE* open_plain(const std::string& path, const wchar_t* mode, bool may_be_missing) {
    const std::wstring name = wide(path);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES && !may_be_missing) return nullptr;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        return nullptr;
    }
    return _wfopen(name.c_str(), mode);
}

}  // namespace

std::FILE* open_to_read(const std::string& path) { return open_plain(path, L"rb", false); }

std::FILE* open_to_write(const std::string& path) { return open_plain(path, L"w", true); }
