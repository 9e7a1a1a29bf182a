// game_folder.cpp: the current folder, short enough for one row of text.
#include "files/game_folder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "files/folder.h"

// The PC's character set, shared with the hosts.
#include "ground/cp437.h"

namespace {

// UTF-8 to the PC's character set, as its screen shows it: a character the
// set lacks (or a control character) becomes one "?".
std::string printable(const std::string& utf8) {
    std::string text;
    size_t at = 0;
    while (at < utf8.size()) {
        char32_t c;
        const int code = next_utf8(utf8, &at, &c) ? unicode_to_cp437(c) : -1;
        text += code >= 32 ? static_cast<char>(code) : '?';
    }
    return text;
}

// A folder the player knows by a shorter name, and that name.
struct Known {
    std::string folder, name;
};

#ifdef _WIN32
constexpr char kSeparator = '\\';
std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
std::string variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? utf8_of(std::filesystem::path(value)) : "";
}
// Windows' own names, as Explorer's address bar takes them; the deeper first.
std::vector<Known> known_folders() {
    return {{variable(L"APPDATA"), "%APPDATA%"}, {variable(L"USERPROFILE"), "%USERPROFILE%"}};
}
// Windows' names of files match whatever the case of their letters.
bool same_letter(char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}
#else
constexpr char kSeparator = '/';
std::vector<Known> known_folders() {
    const char* home = std::getenv("HOME");
    return {{home ? home : "", "~"}};
}
bool same_letter(char a, char b) { return a == b; }
#endif

bool inside(const std::string& text, const std::string& folder) {
    if (folder.size() <= 1 || text.size() < folder.size()) return false;
    for (size_t i = 0; i < folder.size(); ++i)
        if (!same_letter(text[i], folder[i])) return false;
    return text.size() == folder.size() || text[folder.size()] == kSeparator;
}

}  // namespace

std::string game_folder_text(size_t width) {
    std::string text = current_folder();
    if (text.empty() || width < 4) return "";
    for (const Known& known : known_folders()) {
        if (!inside(text, known.folder)) continue;
        text = known.name + text.substr(known.folder.size());
        break;
    }
    text = printable(text);
    if (text.size() > width) text = "..." + text.substr(text.size() - (width - 3));
    return text;
}

SavesPlace saves_place_text(size_t width) {
    const std::string folder = game_folder_text(width);
    if (folder.empty()) return {"in the folder the game", "plays in"};
    return {"in the folder the game plays in:", folder};
}
