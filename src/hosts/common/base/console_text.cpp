// console_text.cpp: UTF-8 to a file, a pipe or a Windows console.
#include "hosts/common/base/console_text.h"

#include <algorithm>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include "hosts/common/base/write_fully.h"

namespace {

#ifdef _WIN32
// True once written to a console; false when fd is none.
bool to_console(int fd, const std::string& utf8) {
    // A file or a pipe has no console mode, so GetConsoleMode fails for it and say_text falls back
    // to the plain bytes.
    const HANDLE out = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (out == INVALID_HANDLE_VALUE || !GetConsoleMode(out, &mode)) return false;
    // With no output buffer this call only measures; the second one, below, converts into a string
    // of that size.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    for (size_t at = 0; at < wide.size();) {
        DWORD written = 0;
        const DWORD part = static_cast<DWORD>(std::min<size_t>(wide.size() - at, 8192));
        // Stopping at zero written matters: at would never advance and the loop would not end.
        if (!WriteConsoleW(out, wide.data() + at, part, &written, nullptr) || written == 0) break;
        at += written;
    }
    // True even if a write broke off, so say_text does not send the same text again as bytes.
    return true;
}
int number_of(std::FILE* stream) { return _fileno(stream); }
#else
bool to_console(int, const std::string&) { return false; }
int number_of(std::FILE* stream) { return fileno(stream); }
#endif

}  // namespace

void say_text(std::FILE* stream, const std::string& utf8) {
    // Empties the stream's buffer first, since what follows bypasses it and would otherwise
    // overtake earlier output.
    std::fflush(stream);
    const int fd = number_of(stream);
    if (fd < 0 || utf8.empty() || to_console(fd, utf8)) return;
    write_fully(fd, utf8.c_str());
}
