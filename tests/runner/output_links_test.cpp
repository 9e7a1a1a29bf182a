// output_links_test.cpp: the runner's own outputs (a picture, the text, the
// state, a recording) follow the rules of the best times: in a shared folder
// a stranger's link is never written through, and nothing is made through a
// link; and another user's file is never written, however open it stands.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "files/spawn.h"
#include "support/runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(RunnerOutputs, AStrangersLinkInASharedFolderIsNotWrittenThrough) {
    if (const char* other = std::getenv("QBX_SCRIPT"); other && *other)
        GTEST_SKIP() << "links of other users are a POSIX rule; this runner is another system's";
    const TempDir box_folder("qbx-output-links");
    const fs::path& box = box_folder.path();
    chmod(box.c_str(), 0755);
    const fs::path shared = box / "shared", victim = box / "victim.conf";
    fs::create_directory(shared);
    chmod(shared.c_str(), 01777);
    {
        std::ofstream(victim) << "precious\n";
    }
    chmod(victim.c_str(), 0600);
    const std::string links = "cd '" + shared.string() +
                              "' && ln -s ../victim.conf a.png && ln -s ../victim.conf a.txt && "
                              "ln -s ../made.json a.json";
    ASSERT_EQ(std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups -- sh -c \"" + links + "\"").c_str()),
              0);
    const std::pair<const char*, const char*> outputs[] = {{"shot", "a.png"}, {"text", "a.txt"}, {"dump", "a.json"}};
    for (const auto& [command, name] : outputs) {
        SCOPED_TRACE(command);
        const ScriptResult r = run_script("wait 500\n" + std::string(command) + " " + (shared / name).string() + "\n");
        EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_symlink(shared / name));
    }
    EXPECT_EQ(read_file(victim.string()), "precious\n");
    EXPECT_FALSE(fs::exists(box / "made.json"));
}

// A file of the name that another user made, open to everyone (0666), stays
// theirs: an output written into it (or renamed over it, their owner kept)
// would be a file they can change while the player's run writes it. Each
// output, named by an option or by the script, and the race's answer, by
// root and by an unprivileged player.
TEST(RunnerOutputs, AnotherUsersFileIsNeverWritten) {
    if (const char* other = std::getenv("QBX_SCRIPT"); other && *other)
        GTEST_SKIP() << "owners of files are a POSIX rule; this runner is another system's";
    const TempDir box_folder("qbx-output-owner");
    const fs::path& box = box_folder.path();
    chmod(box.c_str(), 0755);
    const std::string recording = "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\nwait 500\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--shot", "a.png", "play.qbx"},
        {"--text", "a.txt", "play.qbx"},
        {"--dump", "a.json", "play.qbx"},
        {"--record", "a.qbx", "play.qbx"},
        {"writes.qbx"},
        {"--race", "original.qbx", "--record", "a.qbx", "play.qbx"},
    };
    const struct { uid_t player, stranger; } players[] = {{0, 65534}, {65534, 0}};
    for (const auto& [player, stranger] : players) {
        const fs::path dir = box / ("player-" + std::to_string(player));
        fs::create_directory(dir);
        ASSERT_EQ(chown(dir.c_str(), player, player), 0);
        std::ofstream(dir / "play.qbx") << "wait 100\n";
        std::ofstream(dir / "writes.qbx") << "wait 100\nshot a.png\ntext a.txt\ndump a.json\n";
        std::ofstream(dir / "original.qbx") << recording;
        for (const char* name : {"a.png", "a.txt", "a.json", "a.qbx"}) {
            std::ofstream(dir / name) << "theirs\n";
            ASSERT_EQ(chown((dir / name).c_str(), stranger, stranger), 0);
            chmod((dir / name).c_str(), 0666);
        }
        for (const std::vector<std::string>& args : cases) {
            SCOPED_TRACE("player " + std::to_string(player) + ": " + args[0]);
            std::vector<std::string> all = {QBX_SCRIPT_PATH};
            all.insert(all.end(), args.begin(), args.end());
            const Spawned r = spawn_as(player, dir.string(), all);
            EXPECT_EQ(r.status, 4) << r.err;
            EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
            for (const char* name : {"a.png", "a.txt", "a.json", "a.qbx"}) {
                struct stat info {};
                ASSERT_EQ(stat((dir / name).c_str(), &info), 0);
                EXPECT_EQ(info.st_uid, stranger) << name;
                EXPECT_EQ(read_file((dir / name).string()), "theirs\n") << name;
            }
        }
        // A file of the player's own of the name is written as ever.
        fs::remove(dir / "a.png");
        const Spawned own = spawn_as(player, dir.string(), {QBX_SCRIPT_PATH, "--shot", "a.png", "play.qbx"});
        EXPECT_EQ(own.status, 0) << own.err;
        EXPECT_EQ(read_picture((dir / "a.png").string()).width, 640);
    }
}

}  // namespace
