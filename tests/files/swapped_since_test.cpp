// swapped_since_test.cpp: what a save takes for the table when QBX.SAV is
// another file than the one loaded, in a folder both the player and a
// stranger may write (0777, not sticky): the stranger may remove the
// player's table and put anything in its place while the player plays. The
// save takes only a plain file of one name of the player's, or of the
// loaded table's owner (another copy's save); anything else is left alone,
// and nothing of it reaches the table the player saves.
#include <unistd.h>

#include "files/save_fixture.h"
#include "files/spawn.h"

namespace {

using namespace save_fixture;

constexpr uid_t kStranger = 65532;
constexpr int16_t kPrivateTime = 321;  // the player's private table's
constexpr int16_t kOtherCopysTime = 777;

// A new file renamed over the name, as another copy's save leaves it.
void saved_over(const fs::path& sav, uid_t owner, gid_t group, mode_t mode) {
    const fs::path next = sav.parent_path() / "next";
    write_text(next, table_file(kOtherCopysTime));
    own(next, owner, group);
    set_mode(next, mode);
    fs::rename(next, sav);
}

// Whether the process holds the file open: while it does, no file made
// since can be given the file's inode number and pass for it (a file
// system may hand out a freed number at once, or only now and then).
bool holds_open(pid_t pid, const fs::path& file) {
    const struct stat want = stat_of(file);
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        struct stat info;
        if (stat(fd.path().c_str(), &info) == 0 && info.st_dev == want.st_dev && info.st_ino == want.st_ino)
            return true;
    }
    return false;
}

// The stranger's own valid table, which the player may write, in its place.
void strangers_own(const fs::path& sav, const fs::path& box) {
    ASSERT_EQ(shell_as(kStranger, sav.parent_path().string(),
                       "rm QBX.SAV && cp '" + (box / "strangers.sav").string() + "' QBX.SAV && chmod 666 QBX.SAV"),
              0);
}

// When the swap comes: after the load of a table, after the player's first
// save of it, after the first save made it where none was at the load, or
// after a first save in place into another copy's table saved over the one
// loaded.
enum class Swap { after_load, after_save, after_first_table, after_save_into_another_copys };

TEST_F(SaveTable, AFileSwappedInSinceTheLoadIsTakenOnlyWhenItIsAnotherCopysSave) {
    struct Case {
        const char* what;
        Swap when;
        uid_t loaded_owner;  // of the table loaded; the player's group either way
        std::function<void(const fs::path& sav, const fs::path& box)> swap;  // during play
        const char* report;
        std::vector<int> times;  // on disk at the end; empty: whatever the swap left, untouched
    };
    const Case cases[] = {
        {"another copy's save, the player's own file",
         Swap::after_load,
         kPlayer,
         [](const fs::path& sav, const fs::path&) { saved_over(sav, kPlayer, kPlayer, 0644); },
         "valid 1234 old\nkept",
         {kNewTime, kOtherCopysTime}},
        {"another copy's save of root's shared table, root's file",
         Swap::after_load,
         0,
         [](const fs::path& sav, const fs::path&) { saved_over(sav, 0, kPlayer, 0664); },
         "valid 1234 old\nkept",
         {kNewTime, kOtherCopysTime}},
        {"a hard link to a private table of the player's",
         Swap::after_load,
         kPlayer,
         [](const fs::path& sav, const fs::path& box) {
             ASSERT_EQ(shell_as(kStranger, sav.parent_path().string(), "rm QBX.SAV"), 0);
             // As the stranger may where the kernel lets anyone link another's
             // file (fs.protected_hardlinks at 0).
             ASSERT_EQ(link((box / "private" / "table.sav").c_str(), sav.c_str()), 0);
         },
         "valid 1234 old\nQBX.SAV may not be written there.",
         {}},
        {"a valid table of the stranger's own, which the player may write",
         Swap::after_load,
         kPlayer,
         strangers_own,
         "valid 1234 old\nQBX.SAV may not be written there.",
         {}},
        // The file a save put there (renamed, made, or written in place) is the one the next save takes.
        {"the stranger's table, after the player's save",
         Swap::after_save,
         kPlayer,
         strangers_own,
         "valid 1234 old\nkept\nQBX.SAV may not be written there.",
         {}},
        {"the stranger's table, after the player's save in place of root's shared table",
         Swap::after_save,
         0,
         strangers_own,
         "valid 1234 old\nkept\nQBX.SAV may not be written there.",
         {}},
        {"the stranger's table, after the player's save in place into another copy's",
         Swap::after_save_into_another_copys,
         0,
         strangers_own,
         "valid 1234 old\nkept\nQBX.SAV may not be written there.",
         {}},
        {"the stranger's table, after the player's save made the first",
         Swap::after_first_table,
         kPlayer,
         strangers_own,
         "invalid\nkept\nQBX.SAV may not be written there.",
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path box = folder("swap" + std::to_string(n++));
        const fs::path game = box / "game", sav = game / "QBX.SAV";
        fs::create_directory(game);
        set_mode(game, 0777);
        if (c.when != Swap::after_first_table) {
            write_text(sav, table_file(kOldTime));
            own(sav, c.loaded_owner, kPlayer);
            set_mode(sav, 0664);
        }
        fs::create_directory(box / "private");
        own(box / "private", kPlayer, kPlayer);
        set_mode(box / "private", 0700);
        write_text(box / "private" / "table.sav", table_file(kPrivateTime));
        own(box / "private" / "table.sav", kPlayer, kPlayer);
        set_mode(box / "private" / "table.sav", 0600);
        write_text(box / "strangers.sav", table_file(kOtherCopysTime));
        set_mode(box / "strangers.sav", 0644);
        write_text(box / "report", "");
        own(box / "report", kPlayer, kPlayer);

        std::vector<std::string> options = {"--report", (box / "report").string()};
        if (c.when == Swap::after_load || c.when == Swap::after_save_into_another_copys)
            options.push_back("--stop-after-load");
        if (c.when != Swap::after_load) options.insert(options.end(), {"--stop-after-save", "--save-again"});
        Probe probe = start_probe(game, kNewTime, options, true);
        wait_probe(probe, true);
        ASSERT_TRUE(WIFSTOPPED(probe.status));
        if (c.when == Swap::after_save_into_another_copys) {
            saved_over(sav, 0, kPlayer, 0664);
            kill(probe.pid, SIGCONT);
            wait_probe(probe, true);
            ASSERT_TRUE(WIFSTOPPED(probe.status));
        }
        EXPECT_TRUE(holds_open(probe.pid, sav)) << "the table the next save takes";
        c.swap(sav, box);
        const std::string swapped = file_bytes(sav);
        const struct stat swapped_info = stat_of(sav);
        kill(probe.pid, SIGCONT);
        wait_probe(probe);
        EXPECT_TRUE(probe.exited_ok());
        EXPECT_EQ(file_bytes(box / "report"), c.report);
        if (c.times.empty()) {
            EXPECT_EQ(file_bytes(sav), swapped);
            EXPECT_EQ(stat_of(sav).st_ino, swapped_info.st_ino);
            EXPECT_EQ(stat_of(sav).st_uid, swapped_info.st_uid);
        } else {
            EXPECT_EQ(slide5_times(sav), c.times);
            EXPECT_EQ(stat_of(sav).st_uid, c.loaded_owner) << "the table's owner kept";
        }
        EXPECT_EQ(file_bytes(box / "private" / "table.sav"), table_file(kPrivateTime));
        EXPECT_EQ(entries(game), std::set<std::string>{"QBX.SAV"}) << "no other file, the private time in none";
    }
}

}  // namespace
