// read_box.cpp: waits up to 30 s for a message box titled "Quibbex II",
// prints its text (UTF-8) and presses its OK button, for the tests of what a
// player sees under wine. Status 1 when no box came.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK print_text(HWND control, LPARAM) {
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
    wchar_t text[4096] = {};
    GetWindowTextW(control, text, 4096);
    char utf8[16384] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (utf8[0]) std::printf("%s\n", utf8);
    return TRUE;
}

}  // namespace

int main() {
    for (int waited = 0; waited < 30000; waited += 50) {
        const HWND box = FindWindowW(L"#32770", L"Quibbex II");
        if (box) {
            EnumChildWindows(box, print_text, 0);
            std::fflush(stdout);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(50);
    }
    return 1;
}
