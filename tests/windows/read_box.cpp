// read_box.cpp: waits up to 30 s for a message box titled "Quibbex II",
// prints its text (UTF-8) and presses its OK button, for the tests of what a
// player sees under wine. Status 1 when no box came.
//
//   read_box [TITLE]
//
// With TITLE, the window of that title (an installer's page; blanks at the
// title's end aside) is read once it is drawn and closed by its Cancel button.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The texts of a window's controls, one a line, in UTF-8.
BOOL CALLBACK add_text(HWND control, LPARAM texts_address) {
    std::string& texts = *reinterpret_cast<std::string*>(texts_address);
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
    wchar_t text[4096] = {};
    GetWindowTextW(control, text, 4096);
    char utf8[16384] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    if (utf8[0]) texts += std::string(utf8) + "\n";
    return TRUE;
}

std::string texts_of(HWND window) {
    std::string texts;
    EnumChildWindows(window, add_text, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

struct Wanted {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK find_titled(HWND window, LPARAM wanted_address) {
    Wanted& wanted = *reinterpret_cast<Wanted*>(wanted_address);
    wchar_t kind[16] = {}, title[256] = {};
    GetClassNameW(window, kind, 16);
    GetWindowTextW(window, title, 256);
    std::wstring text = title;
    text.erase(text.find_last_not_of(L' ') + 1);
    if (lstrcmpW(kind, L"#32770") != 0 || text != wanted.title) return TRUE;
    wanted.found = window;
    return FALSE;
}

HWND window_titled(const wchar_t* title) {
    Wanted wanted = {title, nullptr};
    EnumWindows(find_titled, reinterpret_cast<LPARAM>(&wanted));
    return wanted.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool page = argc > 1;
    const wchar_t* const title = page ? argv[1] : L"Quibbex II";
    for (int waited = 0; waited < 30000; waited += 50) {
        const HWND box = window_titled(title);
        if (box) {
            // A page's controls come after its window: read once they
            // have stood still for a second.
            std::string texts = texts_of(box);
            for (int still = 0; page && still < 20 && waited < 30000; waited += 50) {
                Sleep(50);
                const std::string now = texts_of(box);
                still = now == texts ? still + 1 : 0;
                texts = now;
            }
            std::fputs(texts.c_str(), stdout);
            std::fflush(stdout);
            PostMessageW(box, WM_COMMAND, page ? IDCANCEL : IDOK, 0);
            return 0;
        }
        Sleep(50);
    }
    return 1;
}
