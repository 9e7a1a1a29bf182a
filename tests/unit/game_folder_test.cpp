// game_folder_test.cpp: the folder the farewell names, fitted to its row.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "files/game_folder.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// The function under test takes only a width, so each case feeds it through the process itself:
// the current folder and HOME are changed, the text is compared, and both are put back at the end.
// The later tests in this program share that state.
TEST(GameFolder, IsShortenedToItsRowAndShowsOnlyWhatThePcShows) {
    const fs::path before = fs::current_path();
    const char* const home_before = getenv("HOME");
    // Copied at once, because setenv and unsetenv may invalidate the pointer from getenv; after
    // the loop home_before only tells whether HOME was set.
    const std::string saved_home = home_before ? home_before : "";
    const TempDir made("qbx-folder");
    // The current folder reads back with symbolic links resolved, so a base that still went
    // through a link would not match the expected text.
    const std::string base = fs::canonical(made.path()).string();
    // The longest tail shown at width 46 has 10 characters, as in /home/anna, and 36 + 10 = 46. A
    // failure returns here before the folder or HOME is touched, so nothing needs restoring.
    ASSERT_LE(base.size(), 36u) << "a shorter temporary folder: BASE/home/anna must fit in 46";

    const struct {
        std::string folder;   // under base
        std::string home;     // "" : unset
        size_t width;
        // A text that is cut keeps its end: at width 30 it is three dots and the last 27
        // characters.
        std::string want;     // with BASE for base
    } cases[] = {
        {"/game", "", 46, "BASE/game"},
        {"/game", "/elsewhere", 46, "BASE/game"},
        {"/home/ann/.local/share/quibbex", "BASE/home/ann", 46, "~/.local/share/quibbex"},
        {"/home/ann", "BASE/home/ann", 46, "~"},
        {"/home/anna", "BASE/home/ann", 46, "BASE/home/anna"},   // only a whole folder is home
        {"/a-folder-with-a-rather-long-name/for-the-best-times", "", 30, "...ong-name/for-the-best-times"},
        // The PC's own characters as themselves (é is 130, ë 137), one ? for any other.
        {"/Jos\xC3\xA9/jeux", "", 46, "BASE/Jos\x82/jeux"},
        {"/Zo\xC3\xAB Player/My Games", "BASE/Zo\xC3\xAB Player", 46, "~/My Games"},
        {"/Zo\xC3\xAB/\xE2\x82\xAC 5", "", 46, "BASE/Zo\x89/? 5"},
    };
    for (const auto& c : cases) {
        const fs::path folder = base + c.folder;
        // A folder that exists already is no error: /home/ann was made as a parent of the case
        // before it.
        fs::create_directories(folder);
        fs::current_path(folder);
        // Replaces the first BASE only, and gives back a text without one, such as "~" or
        // "/elsewhere", unchanged.
        auto with_base = [&](std::string text) {
            const size_t at = text.find("BASE");
            return at == std::string::npos ? text : text.replace(at, 4, base);
        };
        if (c.home.empty())
            unsetenv("HOME");
        else
            setenv("HOME", with_base(c.home).c_str(), 1);
        const std::string want = with_base(c.want);
        const std::string got = game_folder_text(c.width);
        EXPECT_EQ(got, want) << c.folder;
        // Bytes are columns here, since é is one byte in the result though two in the folder's
        // UTF-8 name.
        EXPECT_LE(got.size(), c.width) << c.folder;
    }
    fs::current_path(before);
    // A HOME that was set but empty comes back as empty, not as unset.
    if (home_before)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}
#else
// Windows sets no HOME: the player's folders are named as Windows names them,
// %APPDATA% (inside the profile) before %USERPROFILE%, whatever the case of
// their letters.
TEST(GameFolder, IsShortenedToItsRowAndShowsOnlyWhatThePcShows) {
    const fs::path before = fs::current_path();
    const auto saved = [](const wchar_t* name) {
        const wchar_t* value = _wgetenv(name);
        return std::wstring(value ? value : L"");
    };
    const std::wstring home_before = saved(L"USERPROFILE"), appdata_before = saved(L"APPDATA");
    const TempDir made("quibbex-folder-test");
    const fs::path base = fs::canonical(made.path());
    const fs::path home = base / fs::path(u8"Zo\u00eb Player");
    const fs::path appdata = home / "AppData" / "Roaming";
    const fs::path folder = home / fs::path(u8"Jos\u00e9 \u20ac") / "a-folder-with-a-rather-long-name";
    const fs::path player = appdata / "Quibbex II";
    fs::create_directories(folder);
    fs::create_directories(player);
    const auto upper = [](std::wstring text) {
        for (wchar_t& c : text) c = c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
        return text;
    };

    fs::current_path(folder);
    // An empty value removes the variable on Windows, which is also why saved() may turn a missing
    // one into an empty string.
    _wputenv_s(L"USERPROFILE", L"");
    _wputenv_s(L"APPDATA", L"");
    EXPECT_EQ(game_folder_text(30), "...der-with-a-rather-long-name");
    // Width 400 leaves room for the path uncut, and the text serves again below as the answer when
    // no variable applies.
    const std::string whole = game_folder_text(400);
    EXPECT_NE(whole.find("\\Zo\x89 Player\\Jos\x82 ?\\a-folder"), std::string::npos) << whole;
    _wputenv_s(L"USERPROFILE", home.wstring().c_str());
    EXPECT_EQ(game_folder_text(400), "%USERPROFILE%\\Jos\x82 ?\\a-folder-with-a-rather-long-name");
    _wputenv_s(L"USERPROFILE", upper(home.wstring()).c_str());
    EXPECT_EQ(game_folder_text(400), "%USERPROFILE%\\Jos\x82 ?\\a-folder-with-a-rather-long-name");
    _wputenv_s(L"USERPROFILE", (home.wstring() + L"x").c_str());
    EXPECT_EQ(game_folder_text(400), whole) << "only a whole folder is the profile";

    fs::current_path(player);
    _wputenv_s(L"USERPROFILE", home.wstring().c_str());
    // APPDATA is still unset here, so the profile is the only match; once it is set, both match
    // and the deeper folder wins.
    EXPECT_EQ(game_folder_text(46), "%USERPROFILE%\\AppData\\Roaming\\Quibbex II");
    _wputenv_s(L"APPDATA", appdata.wstring().c_str());
    EXPECT_EQ(game_folder_text(46), "%APPDATA%\\Quibbex II");
    fs::current_path(appdata);
    EXPECT_EQ(game_folder_text(46), "%APPDATA%");

    _wputenv_s(L"USERPROFILE", home_before.c_str());
    _wputenv_s(L"APPDATA", appdata_before.c_str());
    fs::current_path(before);
}
#endif

}  // namespace
