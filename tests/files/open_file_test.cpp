// open_file_test.cpp: the streams a host writes as it goes (a recording, a
// timing log) are opened by the save's rules: in a shared folder a
// stranger's link is never written through, nothing is made through a link,
// a file of two names (a hard link a stranger made to a file of the user's)
// is never emptied, nor is another user's file, and a pipe or a folder of the
// name is refused without waiting.
#include <sys/stat.h>

#include <cerrno>

#include "files/open_file.h"
#include "files/save_fixture.h"

namespace {

using namespace save_fixture;

TEST_F(SaveTable, AStreamIsOpenedByTheSameRulesAsTheSave) {
    const fs::path dir = folder("streams"), victim = root_ / "victim.conf";
    set_mode(dir, 01777);
    write_text(victim, "precious");
    set_mode(victim, 0600);
    const auto stranger_link = [&](const std::string& target, const std::string& name) {
        fs::create_symlink(target, dir / name);
        own(dir / name, kPlayer, kPlayer);
    };
    stranger_link(victim.string(), "planted.qbx");
    stranger_link((root_ / "made.qbx").string(), "dangling-stranger.qbx");
    fs::create_symlink(root_ / "made-own.qbx", dir / "dangling-own.qbx");
    mkfifo((dir / "pipe.qbx").c_str(), 0644);
    fs::create_directory(dir / "folder.qbx");
    write_text(dir / "old.qbx", "an old recording, longer than the new one");
    fs::create_symlink("old.qbx", dir / "own-link.qbx");
    fs::create_hard_link(victim, dir / "two-names.qbx");
    write_text(dir / "theirs.qbx", "another user's, open to all");
    own(dir / "theirs.qbx", kPlayer, kPlayer);
    set_mode(dir / "theirs.qbx", 0666);

    struct Case {
        const char* name;
        int error;  // 0: opened
    };
    const Case cases[] = {
        {"planted.qbx", EACCES},      {"dangling-stranger.qbx", EACCES},
        {"dangling-own.qbx", ENOENT}, {"pipe.qbx", EINVAL},
        {"folder.qbx", EISDIR},       {"new.qbx", 0},
        {"own-link.qbx", 0},          {"two-names.qbx", EMLINK},
        {"theirs.qbx", EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errno = 0;
        std::FILE* file = open_to_write((dir / c.name).string());
        if (c.error != 0) {
            EXPECT_EQ(file, nullptr);
            EXPECT_EQ(errno, c.error) << std::strerror(errno);
            if (file) std::fclose(file);
            continue;
        }
        ASSERT_NE(file, nullptr) << std::strerror(errno);
        std::fputs("# recorded\n", file);
        std::fclose(file);
    }
    EXPECT_EQ(file_bytes(victim), "precious");
    EXPECT_FALSE(fs::exists(root_ / "made.qbx"));
    EXPECT_FALSE(fs::exists(root_ / "made-own.qbx"));
    EXPECT_EQ(file_bytes(dir / "new.qbx"), "# recorded\n");
    EXPECT_EQ(file_bytes(dir / "old.qbx"), "# recorded\n") << "through the user's own link, emptied first";
    EXPECT_TRUE(fs::is_symlink(dir / "own-link.qbx"));
    EXPECT_EQ(file_bytes(dir / "theirs.qbx"), "another user's, open to all");
}

}  // namespace
