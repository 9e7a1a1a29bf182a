// file_names_test.cpp: the runner's messages name files as they show
// words: a name holding a terminal's escapes reaches the terminal as \x1B,
// and a path of thousands of bytes as its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/spawn.h"
#include "support/runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The native runner only: names of control characters are POSIX ones.
bool other_runner() {
    const char* other = std::getenv("QBX_SCRIPT");
    return other && *other;
}

Spawned runner_in(const fs::path& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all = {QBX_SCRIPT_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return spawn_as(0, dir.string(), all);
}

TEST(RunnerFileNames, NamesInMessagesCarryNoEscapes) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    const TempDir dir_folder("qbx-names");
    const fs::path& dir = dir_folder.path();
    const std::string name = "g\x1b]0;TITLE\x07.qbx", shown = "g\\x1B]0;TITLE\\x07.qbx";
    std::ofstream(dir / name) << "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\nwait 50\n";
    const Spawned verified = runner_in(dir, {"--verify", name});
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out, shown + ": no puzzle solved\n");

    const std::string bad = "b\x1b[2J.qbx";
    std::ofstream(dir / bad) << "wait 50\nnonsense\n";
    const Spawned refused = runner_in(dir, {bad});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "b\\x1B[2J.qbx:2: unknown command 'nonsense'\n");

    // An output that cannot be written, named by the option or by the script.
    std::ofstream(dir / "shoot.qbx") << "wait 50\nshot c\x1b[2J/in.png\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--shot", "c\x1b[2J/end.png", "shoot.qbx"}, {"--dump", "c\x1b[2J/end.json", "shoot.qbx"}}) {
        SCOPED_TRACE(args[0]);
        const Spawned unwritten = runner_in(dir, args);
        EXPECT_EQ(unwritten.status, 4) << unwritten.err;
        EXPECT_NE(unwritten.err.find("/c\\x1B[2J/in.png: "), std::string::npos) << unwritten.err;
        EXPECT_NE(unwritten.err.find("/c\\x1B[2J/end."), std::string::npos) << unwritten.err;
        EXPECT_EQ(unwritten.err.find('\x1b'), std::string::npos) << unwritten.err;
    }
}

// A --dir longer than the system takes is refused with its end shown, not
// its 5,000 bytes.
TEST(RunnerFileNames, ATooLongDirIsShownShort) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    const TempDir dir_folder("qbx-long-dir");
    const fs::path& dir = dir_folder.path();
    std::ofstream(dir / "play.qbx") << "wait 50\n";
    const std::string long_dir = "/" + std::string(5000, 'd') + "/end";
    const Spawned r = runner_in(dir, {"--dir", long_dir, "play.qbx"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("quibbex-script: cannot enter ..."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("/end: "), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 300u) << r.err;
}

}  // namespace
