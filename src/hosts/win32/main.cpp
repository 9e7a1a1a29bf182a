// main.cpp: quibbex.exe, the game on Windows. The arguments come as UTF-16
// and go on as UTF-8, so a folder named in any script works.
//
// Where the game plays: an installed game (the installer leaves
// installed.txt beside it) plays in the player's own folder for it,
// %APPDATA%\Quibbex II, however it is started, so each player has one table;
// a game unzipped anywhere plays in the folder it is started in, as a
// portable game does, but never in Windows' own folder: Windows starts a
// program there when it cannot use the folder it was started in (a name
// past 260 characters, where long names are off, and always under wine),
// and a prompt run as administrator starts in its system folder. The game
// then plays in its own folder, where a double click starts it, or says why
// it cannot and stops. --dir chooses either way.
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/folder.h"
#include "files/shown_name.h"
#include "hosts/common/session/ending_message.h"
#include "hosts/common/session/host_main.h"

namespace {

bool has_console = false;   // standard error goes somewhere a person reads

std::string utf8_of(const wchar_t* wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return "";
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.resize(static_cast<size_t>(size) - 1);
    return text;
}

std::wstring wide_of(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring text(size > 0 ? size : 1, L'\0');
    if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), size);
    text.resize(text.size() - 1);
    return text;
}

bool goes_somewhere(DWORD which) { return GetFileType(GetStdHandle(which)) != FILE_TYPE_UNKNOWN; }

// A windowed program has no console; started from one, it writes there.
void use_parent_console() {
    if (goes_somewhere(STD_OUTPUT_HANDLE) || goes_somewhere(STD_ERROR_HANDLE)) {   // redirected
        has_console = goes_somewhere(STD_ERROR_HANDLE);
        return;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    has_console = true;
}

// Started from Explorer or a shortcut, nobody reads standard error.
void show_in_box(const std::string& text, EndingKind kind) {
    if (has_console) return;
    MessageBoxW(nullptr, wide_of(text).c_str(), L"Quibbex II",
                MB_OK | MB_SETFOREGROUND | (kind == EndingKind::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

std::wstring folder_of_program() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash);
}

// The installed game's folder for the player, made when missing; empty for
// a game that was not installed.
std::string installed_player_folder() {
    const std::wstring program = folder_of_program();
    if (program.empty() || !file_stamp(utf8_of((program + L"\\installed.txt").c_str())).exists) return "";
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size <= 1) return "";
    std::wstring folder(size, L'\0');
    folder.resize(GetEnvironmentVariableW(L"APPDATA", folder.data(), size));
    folder += L"\\Quibbex II";
    const std::string path = utf8_of(folder.c_str());
    make_folder(path);
    return path;
}

// A folder of Windows' own (GetWindowsDirectoryW, GetSystemDirectoryW).
std::string utf8_of_folder(UINT(WINAPI* ask)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH + 1];
    const UINT length = ask(folder, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? utf8_of(folder) : "";
}

// Windows' names of folders match whatever the case of their letters.
bool same_folder(const std::string& a, const std::string& b) {
    if (a.empty() || a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Windows' folder or its system folder, when the game was started in one.
std::string windows_own_start() {
    const std::string here = current_folder();
    for (const std::string& own : {utf8_of_folder(GetWindowsDirectoryW), utf8_of_folder(GetSystemDirectoryW)})
        if (same_folder(here, own)) return here;
    return "";
}

bool names_a_folder(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments)
        if (argument == "--dir" || argument.rfind("--dir=", 0) == 0) return true;
    return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    use_parent_console();
    set_ending_notice(show_in_box);
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(utf8_of(argv[i]));
    std::string default_dir = "the current one";
    if (!names_a_folder(arguments)) {
        const std::string folder = installed_player_folder();
        const std::string windows_own = folder.empty() ? windows_own_start() : "";
        if (!folder.empty()) {
            arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), {"--dir", folder});
            default_dir = "%APPDATA%\\Quibbex II";
        } else if (!windows_own.empty()) {
            const std::string own = utf8_of(folder_of_program().c_str());
            if (!enter_folder(own)) {
                say_ending("cannot use the folder the game is in, " + shown_name(own) + ": " + std::strerror(errno) +
                               " (Windows started the game in " + shown_name(windows_own) +
                               ", which is no place for your best times: move the game to a folder of a shorter "
                               "name, or choose one with --dir)",
                           EndingKind::Error);
                return 2;
            }
            default_dir = "the folder quibbex.exe is in";
        }
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return host_main(static_cast<int>(arguments.size()), pointers.data(), default_dir);
}
