// hold_file.cpp: another program holding a file for a while, as a virus
// scanner or an indexer does on Windows, for the save's tests under wine.
//
//   hold_file FILE HOW UNTIL
//     HOW    none: opened without sharing; read: others may read it but
//            not write, rename or delete it; no-delete: others may read and
//            write it but not rename or delete it; lock: shared fully, with
//            an exclusive lock on all of it
//     UNTIL  save: until a save of FILE has begun (a FILE.new-... exists),
//            and 100 ms more;
//            gone:MARK: until the file MARK is removed
//
// Once it holds the file it makes FILE.held, so a test knows when to go on.
// It gives up after 120 s (a game played in its window meanwhile takes a
// minute), with status 3, so a save that never began fails its test instead
// of hanging it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(size > 0 ? size : 1, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

bool exists(const std::wstring& pattern) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    FindClose(search);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: hold_file FILE none|read|no-delete|lock save|gone:MARK\n");
        return 2;
    }
    const std::string file = argv[1], how = argv[2], until = argv[3];
    DWORD share = 0;
    if (how == "read") share = FILE_SHARE_READ;
    if (how == "no-delete") share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (how == "lock") share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE held = CreateFileW(wide(file).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "hold_file: cannot open %s (%lu)\n", file.c_str(), GetLastError());
        return 1;
    }
    OVERLAPPED at = {};
    if (how == "lock" && !LockFileEx(held, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at)) {
        std::fprintf(stderr, "hold_file: cannot lock %s (%lu)\n", file.c_str(), GetLastError());
        return 1;
    }
    const HANDLE mark = CreateFileW(wide(file + ".held").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(mark);
    for (int waited = 0;; waited += 5) {
        if (waited >= 120000) return 3;
        if (until == "save" && exists(wide(file + ".new-*"))) {
            Sleep(100);
            break;
        }
        if (until.rfind("gone:", 0) == 0 && !exists(wide(until.substr(5)))) break;
        Sleep(5);
    }
    if (how == "lock") UnlockFileEx(held, 0, MAXDWORD, MAXDWORD, &at);
    CloseHandle(held);
    DeleteFileW(wide(file + ".held").c_str());
    return 0;
}
