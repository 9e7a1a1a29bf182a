// in_console.cpp: runs a program in a console of its own whose output code
// page is CP (437, 850, ... as a command prompt's), then prints what the
// console shows, row by row as UTF-8 with trailing blanks cut, for the tests
// of what a player reads in a command prompt under wine. Its status is the
// program's.
//
//   in_console CP PROGRAM [ARGS...]
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

void report(HANDLE out, const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);   // where the report goes
    FreeConsole();
    if (!AllocConsole() || !SetConsoleOutputCP(static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10)))) return 2;
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherited, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return 2;

    std::wstring line;
    for (int i = 2; i < argc; ++i) {
        const bool quoted = std::wcschr(argv[i], L' ') != nullptr;
        line += (i > 2 ? L" " : L"") + std::wstring(quoted ? L"\"" : L"") + argv[i] + (quoted ? L"\"" : L"");
    }
    STARTUPINFOW start = {};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = console;
    start.hStdError = console;
    PROCESS_INFORMATION child = {};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &child)) return 2;
    WaitForSingleObject(child.hProcess, 60000);
    DWORD status = 2;
    GetExitCodeProcess(child.hProcess, &status);

    CONSOLE_SCREEN_BUFFER_INFO shown = {};
    GetConsoleScreenBufferInfo(console, &shown);
    for (SHORT row = 0; row <= shown.dwCursorPosition.Y; ++row) {
        std::vector<wchar_t> text(static_cast<size_t>(shown.dwSize.X));
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), {0, row}, &read);
        std::wstring row_text(text.data(), read);
        row_text.erase(row_text.find_last_not_of(L' ') + 1);
        if (!row_text.empty() || row < shown.dwCursorPosition.Y) report(out, row_text);
    }
    return static_cast<int>(status);
}
