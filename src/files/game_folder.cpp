// game_folder.cpp: the current folder, short enough for one row of text.
#include "files/game_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

// The PC's character set, shared with the hosts.
#include "platform/cp437.h"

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

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
constexpr char kSeparator = '\\';
std::string home_folder() {
    const wchar_t* home = _wgetenv(L"USERPROFILE");   // Windows sets no HOME
    return home ? utf8_of(std::filesystem::path(home)) : "";
}
#else
constexpr char kSeparator = '/';
std::string home_folder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}
#endif

}  // namespace

std::string game_folder_text(size_t width) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error || width < 4) return "";
    std::string text = utf8_of(folder);
    const std::string home_text = home_folder();
    if (home_text.size() > 1 && text.rfind(home_text, 0) == 0 &&
        (text.size() == home_text.size() || text[home_text.size()] == kSeparator))
        text = "~" + text.substr(home_text.size());
    text = printable(text);
    if (text.size() > width) text = "..." + text.substr(text.size() - (width - 3));
    return text;
}

SavesPlace saves_place_text(size_t width) {
    const std::string folder = game_folder_text(width);
    if (folder.empty()) return {"in the folder the game", "plays in"};
    return {"in the folder the game plays in:", folder};
}
