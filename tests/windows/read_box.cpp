// read_box.cpp: waits up to 30 s for a message box titled "Quibbex II",
// prints its text (UTF-8) and presses its OK button, for the tests of what a
// player sees under wine. Status 1 when no box came.
//
//   read_box [TITLE]
//
// With TITLE, the window of that title (an installer's page) is read once
// it is drawn and closed as its close box would close it.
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

int wmain(int argc, wchar_t** argv) {
    const bool page = argc > 1;
    const wchar_t* const title = page ? argv[1] : L"Quibbex II";
    for (int waited = 0; waited < 30000; waited += 50) {
        const HWND box = FindWindowW(L"#32770", title);
        if (box) {
            if (page) Sleep(1500);   // its page's controls come after the window
            EnumChildWindows(box, print_text, 0);
            std::fflush(stdout);
            if (page)
                PostMessageW(box, WM_CLOSE, 0, 0);
            else
                PostMessageW(box, WM_COMMAND, IDOK, 0);
            return 0;
        }
        Sleep(50);
    }
    return 1;
}
