// install_test.cpp: the game as installed: cmake --install into a temporary
// prefix, the launcher started as the desktop entry starts it, and the .deb.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/file_bytes.h"
#include "xsession.h"

namespace {

// Installs the build into a temporary prefix and plays from it, then builds the Debian package and
// searches its listing. The first test takes the command out of the installed desktop entry and
// starts that very program, so entry, launcher and game are checked as one chain. Of the helpers,
// shell keeps only a command's status and output_of only its text. File checks go through stat,
// which follows links, so a link to a regular file passes too.
bool is_file(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Returns the raw result of std::system, where 0 means the command ran and succeeded. In a chain
// joined by && the redirection binds to the last command only.
int shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

// Gives an empty string when the pipe can't be opened, which makes the callers' searches fail. The
// limit is tested before each read, so the text can pass it by up to 4095 bytes.
std::string output_of(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (text.size() < kTestFileLimit)
            if (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
            else break;
        pclose(pipe);
    }
    return text;
}

TEST(Install, TheLauncherStartsTheInstalledGameInThePlayersOwnFolder) {
    const TempDir prefix_folder = test_folder(), home_folder = test_folder();
    const std::string prefix = prefix_folder.str(), home = home_folder.str();
    ASSERT_EQ(shell("cmake --install " QBX_BUILD_DIR " --prefix " + prefix), 0);
    // Where Debian puts a game: its programs in games/, its data in share/games/.
    for (const char* file : {"/games/quibbex", "/games/quibbex-launch", "/games/quibbex-script",
                             "/share/games/quibbex/VORTELAN.PCX", "/share/applications/quibbex.desktop",
                             "/share/icons/hicolor/64x64/apps/quibbex.png", "/share/man/man6/quibbex.6.gz",
                             "/share/man/man6/quibbex-launch.6.gz", "/share/man/man6/quibbex-script.6.gz",
                             "/share/metainfo/org.example.quibbex.metainfo.xml", "/share/doc/quibbex/NOTICE",
                             "/share/doc/quibbex/copyright", "/share/doc/quibbex/changelog.gz",
                             "/share/doc/quibbex/README.md", "/share/doc/quibbex/docs/RECORDINGS.md", "/share/doc/quibbex/docs/FILES.md"})
        EXPECT_TRUE(is_file(prefix + file)) << file;

    // The menu entry names a program that the PATH finds in games/.
    const std::string entry = read_text_file(prefix + "/share/applications/quibbex.desktop");
    const size_t exec = entry.find("\nExec=");
    ASSERT_NE(exec, std::string::npos);
    const std::string command = entry.substr(exec + 6, entry.find('\n', exec + 1) - exec - 6);
    EXPECT_EQ(command, "quibbex-launch");

    // The data folder does not exist yet: the launcher makes it.
    const std::string data = home + "/data/quibbex";
    GameRun run({"--window", "800x600"});
    run.program = prefix + "/games/" + command;
    run.dir = data;
    run.pass_dir = false;
    run.env = {"XDG_DATA_HOME=" + home + "/data"};
    {
        Game game(run);
        // The splash picture is found there, so the menu comes after its three seconds.
        ASSERT_TRUE(game.wait_ready(20)) << game.err();
        EXPECT_TRUE(is_file(data + "/VORTELAN.PCX"));
        EXPECT_FALSE(game.print_screen().empty()) << "PrintScreen writes into the player's folder";
        game.close_window();
        EXPECT_EQ(game.wait_exit(), 0);
    }
}

TEST(Install, TheDebianPackageHoldsTheGame) {
    const TempDir out_folder = test_folder();
    const std::string out = out_folder.str();
    ASSERT_EQ(shell("cd " + out + " && cpack -G DEB --config " QBX_BUILD_DIR "/CPackConfig.cmake -B " + out), 0);
    std::string deb;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == ".deb") deb = entry.path();
    ASSERT_FALSE(deb.empty());
    const std::string contents = output_of("dpkg-deb -c " + deb);
    for (const char* file : {"./usr/games/quibbex\n", "./usr/games/quibbex-launch\n", "./usr/games/quibbex-script\n",
                             "./usr/share/games/quibbex/VORTELAN.PCX\n", "./usr/share/applications/quibbex.desktop\n",
                             "./usr/share/doc/quibbex/copyright\n", "./usr/share/doc/quibbex/changelog.gz\n",
                             // the README and the pages it links to, where its links find them
                             "./usr/share/doc/quibbex/README.md\n", "./usr/share/doc/quibbex/docs/FILES.md\n",
                             "./usr/share/doc/quibbex/docs/RECORDINGS.md\n",
                             "./usr/share/man/man6/quibbex-launch.6.gz -> quibbex.6.gz\n"})
        EXPECT_NE(contents.find(file), std::string::npos) << file;
    EXPECT_NE(output_of("dpkg-deb -f " + deb + " Depends").find("libsdl2"), std::string::npos);
}

}  // namespace
