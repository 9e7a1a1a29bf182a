// game_folder.cpp: the current folder, short enough for one row of text.
#include "files/game_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// UTF-8 to printable ASCII: each character the PC would show some other
// way becomes one "?".
std::string printable(const std::string& utf8) {
    std::string text;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;   // the rest of a character already shown
        text += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    return text;
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string game_folder_text(size_t width) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error || width < 4) return "";
    std::string text = utf8_of(folder);
    const char* home = std::getenv("HOME");
    const std::string home_text = home ? std::string(home) : "";
    if (home_text.size() > 1 && text.rfind(home_text, 0) == 0 &&
        (text.size() == home_text.size() || text[home_text.size()] == '/'))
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
