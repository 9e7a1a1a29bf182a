// main.cpp: quibbex.exe, the game on Windows. The arguments come as UTF-16
// and go on as UTF-8, so a folder named in any script works.
//
// Where the game plays: an installed game (the installer leaves
// installed.txt beside it) plays in the player's own folder for it,
// %APPDATA%\Quibbex II, however it is started, so each player has one table;
// a game unzipped anywhere plays in the folder it is started in, as a
// portable game does. --dir chooses either way.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/folder.h"
#include "hosts/common/ending_message.h"
#include "hosts/common/host_main.h"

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
    if (!names_a_folder(arguments)) {
        const std::string folder = installed_player_folder();
        if (!folder.empty()) arguments.insert(arguments.begin() + (arguments.empty() ? 0 : 1), {"--dir", folder});
    }
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return host_main(static_cast<int>(arguments.size()), pointers.data());
}
