// save_table_test.cpp: what is on disk after the game's save, folder by
// folder: planted links, a table kept behind a link, files and folders the
// player may or may not write, a full disk, a kill at every step, and a
// second game saving at the same moment. Each save is a real process
// (save_probe) doing the game's own Save; where permissions matter it runs
// as an unprivileged user, since root may write anything.
#include "files/save_fixture.h"

#include <sys/sysmacros.h>

#include <sstream>

namespace {

using namespace save_fixture;

// One row of the table below: prepare sets the scene in a fresh folder, one probe then saves
// kNewTime there, as the player if as_player is set, and check looks at what the folder holds
// afterwards.
struct Case {
    const char* what;
    bool as_player;
    std::function<void(const fs::path&)> prepare;  // as root, in the case's folder
    std::vector<std::string> options;
    std::function<void(const fs::path&)> check;
};

TEST_F(SaveTable, WhatIsOnDiskAfterASave) {
    const std::string old_table = table_file(kOldTime);
    const auto old_file = [&](const fs::path& path, uid_t owner, mode_t mode) {
        write_text(path, old_table);
        own(path, owner, owner);
        set_mode(path, mode);
    };
    static ino_t inode_before;
    const Case cases[] = {
        {"no file yet: a new one, made as a plain open would (umask)", false, [](const fs::path&) {}, {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kNewTime);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_mode & 07777, 0666u & ~0022u);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"a longer old file is replaced whole", false,
         [&](const fs::path& d) { write_text(d / "QBX.SAV", old_table + std::string(300, 'x')); }, {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kNewTime);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"a planted QBX.SAV.new link is never followed", false,
         [&](const fs::path& d) {
             write_text(d / "QBX.SAV", old_table);
             write_text(d / "victim", "precious");
             fs::create_symlink("victim", d / "QBX.SAV.new");
         },
         {},
         [](const fs::path& d) {
             EXPECT_EQ(file_bytes(d / "victim"), "precious");
             EXPECT_TRUE(fs::is_symlink(d / "QBX.SAV.new"));
             EXPECT_FALSE(fs::is_symlink(d / "QBX.SAV"));
             EXPECT_EQ(best_time(d / "QBX.SAV"), kNewTime);
             EXPECT_EQ(leftovers(d), (std::set<std::string>{"QBX.SAV.new", "victim"}));
         }},
        {"QBX.SAV a link into another folder: the target is replaced, the link kept", false,
         [&](const fs::path& d) {
             fs::create_directory(d / "synced");
             write_text(d / "synced" / "table.sav", old_table);
             fs::create_symlink("synced/table.sav", d / "QBX.SAV");
         },
         {},
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "QBX.SAV"));
             EXPECT_EQ(fs::read_symlink(d / "QBX.SAV"), "synced/table.sav");
             EXPECT_EQ(best_time(d / "synced" / "table.sav"), kNewTime);
             EXPECT_EQ(entries(d / "synced"), std::set<std::string>{"table.sav"});
             EXPECT_EQ(leftovers(d), std::set<std::string>{"synced"});
         }},
        {"a link to a link to a file not there yet: nothing is made through them", false,
         [&](const fs::path& d) {
             fs::create_symlink("second", d / "QBX.SAV");
             fs::create_symlink(d / "table.sav", d / "second");
         },
         {},
         [](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "QBX.SAV"));
             EXPECT_TRUE(fs::is_symlink(d / "second"));
             EXPECT_EQ(entries(d), (std::set<std::string>{"QBX.SAV", "second"}));
         }},
        {"a 0444 file the player owns is left alone", true,
         [&](const fs::path& d) { old_file(d / "QBX.SAV", kPlayer, 0444); }, {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kOldTime);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_mode & 07777, 0444u);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"someone else's file in the player's folder is left alone", true,
         [&](const fs::path& d) { old_file(d / "QBX.SAV", 0, 0644); }, {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kOldTime);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_uid, 0u);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"a private 0600 file stays 0600 and the player's", true,
         [&](const fs::path& d) { old_file(d / "QBX.SAV", kPlayer, 0600); }, {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kNewTime);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_mode & 07777, 0600u);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_uid, kPlayer);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"a read-only folder with a writable file: written in place", true,
         [&](const fs::path& d) {
             old_file(d / "QBX.SAV", kPlayer, 0644);
             inode_before = stat_of(d / "QBX.SAV").st_ino;
             set_mode(d, 0555);
         },
         {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kNewTime);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_ino, inode_before);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"a read-only folder and no file: nothing", true, [](const fs::path& d) { set_mode(d, 0555); }, {},
         [](const fs::path& d) { EXPECT_EQ(entries(d), std::set<std::string>{}); }},
        {"a shared table (root's, group-writable): in place, so its owner stays", true,
         [&](const fs::path& d) {
             old_file(d / "QBX.SAV", 0, 0664);
             own(d / "QBX.SAV", 0, kPlayer);
             set_mode(d, 0777);
             inode_before = stat_of(d / "QBX.SAV").st_ino;
         },
         {},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kNewTime);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_ino, inode_before);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_uid, 0u);
             EXPECT_EQ(stat_of(d / "QBX.SAV").st_mode & 07777, 0664u);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        {"no room for the new file (writes past 100 bytes fail)", false,
         [&](const fs::path& d) { write_text(d / "QBX.SAV", old_table); }, {"--file-size", "100"},
         [](const fs::path& d) {
             EXPECT_EQ(best_time(d / "QBX.SAV"), kOldTime);
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
        // The device is the test's own node, beside the case's folder: a
        // save that followed the link could only ever reach that.
        {"QBX.SAV a link to a device: left alone", false,
         [](const fs::path& d) {
             const fs::path device = d.parent_path() / "null-device";
             ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
             fs::create_symlink(device, d / "QBX.SAV");
         },
         {},
         [](const fs::path& d) {
             const fs::path device = d.parent_path() / "null-device";
             EXPECT_TRUE(fs::is_symlink(d / "QBX.SAV"));
             EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
             EXPECT_EQ(stat_of(device).st_rdev, makedev(1, 3));
             EXPECT_EQ(leftovers(d), std::set<std::string>{});
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("case" + std::to_string(n++), c.as_player);
        c.prepare(dir);
        const Probe probe = run_probe(dir, kNewTime, c.options, c.as_player);
        EXPECT_TRUE(probe.exited_ok()) << probe.status;
        c.check(dir);
    }
}

// A full file system for real: a small tmpfs filled to the last block. The
// new file cannot be written, so the old one stays; a save in place needs no
// new block and goes through.
TEST_F(SaveTable, AFullFileSystemKeepsTheOldTable) {
    const fs::path disk = folder("disk");
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    // Made only once the mount has succeeded, so it never unmounts anything else. The destructor
    // runs on every way out of the test, and MNT_DETACH takes the mount away even if something
    // still uses it.
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    // The game gets a folder of its own, so the filler is not counted among the leftovers and the
    // folder can be closed later without touching the rest of the disk.
    const fs::path dir = disk / "game";
    fs::create_directory(dir);
    own(dir, kPlayer, kPlayer);
    // Written before the filler, so that the old table already has its blocks when the disk runs
    // full.
    write_text(dir / "QBX.SAV", table_file(kOldTime));
    own(dir / "QBX.SAV", kPlayer, kPlayer);
    {
        // 64k holds 16 pieces of 4096 bytes, so the loop soon ends on a write that fails. The
        // inner scope closes the file before the first save starts.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    EXPECT_TRUE(run_probe(dir, kNewTime).exited_ok());
    EXPECT_EQ(best_time(dir / "QBX.SAV"), kOldTime);
    EXPECT_EQ(leftovers(dir), std::set<std::string>{});

    // Closing the folder forces the save in place. It must run as the player, since root is not
    // held back by the mode 0555.
    set_mode(dir, 0555);
    EXPECT_TRUE(run_probe(dir, kNewTime, {}, true).exited_ok());
    EXPECT_EQ(best_time(dir / "QBX.SAV"), kNewTime) << "in place, on the blocks it had";
}

// Killed at each step of the save: the old table up to the rename, the new
// one from it on, never anything else. What a killed save leaves beside it is
// its own temporary file, which a later save leaves alone.
TEST_F(SaveTable, AKillAtAnyStepLeavesTheOldTableOrTheNew) {
    struct Step {
        const char* at;
        bool in_place;
        int16_t expected;
        size_t old_extra = 0;  // bytes after the old table (which loads all the same)
    };
    const Step steps[] = {
        {"fdopen:after", false, kOldTime},   {"fflush:before", false, kOldTime},
        {"fflush:after", false, kOldTime},   {"fsync#1:before", false, kOldTime},
        {"fsync#1:after", false, kOldTime},  {"rename:before", false, kOldTime},
        {"rename:after", false, kNewTime},   {"fsync#2:before", false, kNewTime},
        {"pwrite:before", true, kOldTime},   {"fsync:after", true, kNewTime},
        // A longer old file is cut to the new end only after the new bytes
        // are written: killed before that, it is the old file, every byte.
        {"pwrite:before", true, kOldTime, 100},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        const fs::path dir = folder("kill" + std::to_string(n++), true);
        const std::string old_file = table_file(kOldTime) + std::string(s.old_extra, 'x');
        write_text(dir / "QBX.SAV", old_file);
        own(dir / "QBX.SAV", kPlayer, kPlayer);
        if (s.in_place) set_mode(dir, 0555);

        const Probe killed = run_probe(dir, kNewTime, {"--at", std::string(s.at) + ":kill"}, true);
        EXPECT_TRUE(killed.killed()) << "the step was reached: " << killed.status;
        if (s.old_extra > 0) {
            EXPECT_EQ(file_bytes(dir / "QBX.SAV"), old_file);
        } else {
            EXPECT_EQ(best_time(dir / "QBX.SAV"), s.expected);
        }
        const std::set<std::string> left = leftovers(dir);
        for (const std::string& name : left) EXPECT_EQ(name.rfind("QBX.SAV.new-", 0), 0u) << name;

        EXPECT_TRUE(run_probe(dir, 444, {}, true).exited_ok());
        EXPECT_EQ(best_time(dir / "QBX.SAV"), 444) << "the next save goes through";
        EXPECT_EQ(leftovers(dir), left) << "and removes nothing that is not its own";
    }
}

// Two games saving at once: the first is stopped with its table written and
// synced but not yet renamed, holding the table's lock. The second waits
// for it, then finds it held and changes nothing, and says so; once the
// first has gone on (or died), the second's next save keeps both times.
TEST_F(SaveTable, TwoGamesSavingAtOnceEachLeaveAWholeTable) {
    struct Case {
        const char* what;
        bool first_goes_on;  // else it is killed
        std::vector<int> at_end;
    };
    const Case cases[] = {
        {"the first then renames", true, {111, 222, kOldTime}},
        {"the first dies", false, {222, kOldTime}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("both" + std::to_string(n++));
        write_text(dir / "QBX.SAV", table_file(kOldTime));

        Probe first = start_probe(dir, 111, {"--at", "rename:before:stop"}, false);
        wait_probe(first, true);
        ASSERT_TRUE(WIFSTOPPED(first.status));
        const std::set<std::string> firsts = leftovers(dir);
        ASSERT_EQ(firsts.size(), 1u);

        const fs::path report = root_ / ("both-report" + std::to_string(n));
        EXPECT_TRUE(run_probe(dir, 222, {"--report", report.string()}).exited_ok());
        EXPECT_EQ(file_bytes(report), "invalid\nAnother program held QBX.SAV.") << "its load waited too";
        EXPECT_EQ(best_time(dir / "QBX.SAV"), kOldTime);
        EXPECT_EQ(leftovers(dir), firsts) << "the first game's file is untouched";
        EXPECT_EQ(best_time(dir / *firsts.begin()), 111);

        kill(first.pid, c.first_goes_on ? SIGCONT : SIGKILL);
        wait_probe(first);
        EXPECT_TRUE(run_probe(dir, 222).exited_ok());
        EXPECT_EQ(slide5_times(dir / "QBX.SAV"), c.at_end);
        EXPECT_EQ(leftovers(dir).size(), c.first_goes_on ? 0u : 1u);
    }
}

// Two copies of the game in one folder, each started before the other
// saves: each save ranks its new time into the table as it is on disk then,
// so neither loses the other's. In turn (both loaded, then one saves after
// the other), and at once (eight games saving at the same moment).
TEST_F(SaveTable, CopiesOfTheGameInOneFolderKeepEachOthersTimes) {
    for (const bool as_player : {false, true}) {
        SCOPED_TRACE(as_player ? "as the player" : "as root");
        const fs::path dir = folder(as_player ? "copies-player" : "copies-root", as_player);
        write_text(dir / "QBX.SAV", table_file(kOldTime));
        if (as_player) own(dir / "QBX.SAV", kPlayer, kPlayer);
        Probe ann = start_probe(dir, 49, {"--stop-after-load"}, as_player);
        Probe bob = start_probe(dir, 50, {"--stop-after-load"}, as_player);
        for (Probe* p : {&ann, &bob}) {
            wait_probe(*p, true);
            ASSERT_TRUE(WIFSTOPPED(p->status));
        }
        kill(ann.pid, SIGCONT);
        wait_probe(ann);
        kill(bob.pid, SIGCONT);
        wait_probe(bob);
        EXPECT_TRUE(ann.exited_ok() && bob.exited_ok());
        EXPECT_EQ(slide5_times(dir / "QBX.SAV"), (std::vector<int>{49, 50, kOldTime}));

        std::vector<Probe> many;
        for (int i = 0; i < 8; ++i) many.push_back(start_probe(dir, static_cast<int16_t>(100 + i), {}, as_player));
        for (Probe& p : many) {
            wait_probe(p);
            EXPECT_TRUE(p.exited_ok());
        }
        EXPECT_EQ(slide5_times(dir / "QBX.SAV"), (std::vector<int>{49, 50, 100, 101, 102, 103, 104, 105}));
        EXPECT_TRUE(leftovers(dir).empty());

        // None of them found a table: the first to save makes it, and the
        // others rank into it rather than replace it.
        const fs::path fresh = folder(as_player ? "copies-player-new" : "copies-root-new", as_player);
        many.clear();
        for (int i = 0; i < 8; ++i) many.push_back(start_probe(fresh, static_cast<int16_t>(200 + i), {}, as_player));
        for (Probe& p : many) wait_probe(p);
        EXPECT_EQ(slide5_times(fresh / "QBX.SAV"), (std::vector<int>{200, 201, 202, 203, 204, 205, 206, 207}));
        EXPECT_TRUE(leftovers(fresh).empty());
    }
}

// One line of the probe's log: the call, the inode of the file it was made on, and whatever
// follows.
struct Call {
    std::string name, inode, rest;
};

// The inode stays text, to be compared with a number turned into text. A line without one gives an
// empty inode, which matches no file.
std::vector<Call> read_log(const fs::path& path) {
    std::vector<Call> calls;
    std::istringstream lines(file_bytes(path));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        Call call;
        words >> call.name >> call.inode;
        std::getline(words, call.rest);
        calls.push_back(call);
    }
    return calls;
}

// The bytes reach the disk before the rename makes them the table, and
// nothing is written to the file after it was synced: without that, a power
// cut after the rename could leave an empty or half table under the name.
TEST_F(SaveTable, TheTableIsSyncedBeforeItTakesTheName) {
    for (const bool in_place : {false, true}) {
        SCOPED_TRACE(in_place ? "in place" : "renamed");
        const fs::path dir = folder(in_place ? "sync-in-place" : "sync", true);
        write_text(dir / "QBX.SAV", table_file(kOldTime));
        own(dir / "QBX.SAV", kPlayer, kPlayer);
        if (in_place) set_mode(dir, 0555);
        // The log lies outside the game's folder, which may be closed to the player. It is made
        // beforehand and opened to all, since the probe that writes to it runs as the player.
        const fs::path log = root_ / (in_place ? "in-place.log" : "renamed.log");
        write_text(log, "");
        set_mode(log, 0666);

        ASSERT_TRUE(run_probe(dir, kNewTime, {"--log", log.string()}, true).exited_ok());
        ASSERT_EQ(best_time(dir / "QBX.SAV"), kNewTime);
        // A rename keeps the inode, so the calls made on the temporary file carry the number the
        // table has at the end. Calls on other files are skipped by it.
        const std::string final_inode = std::to_string(stat_of(dir / "QBX.SAV").st_ino);
        const std::vector<Call> calls = read_log(log);

        // calls.size() stands for not found, as no index can reach it.
        size_t synced = calls.size(), named = calls.size(), last_write = 0;
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].inode != final_inode) continue;
            // The first sync is kept but the last write, so any write after the first sync fails
            // the test: fflush, fsync, fflush, rename gives synced 1 and last_write 2.
            if (calls[i].name == "fsync" && synced == calls.size()) synced = i;
            if (calls[i].name == "fflush" || calls[i].name == "pwrite") last_write = i;
            if (calls[i].name == "rename") named = i;
        }
        ASSERT_LT(synced, calls.size()) << "the table's file is never synced";
        EXPECT_GT(synced, last_write) << "written after the sync";
        if (!in_place) {
            ASSERT_LT(named, calls.size()) << "no rename of the synced file";
            EXPECT_LT(synced, named) << "renamed before it was synced";
        }
    }
}

}  // namespace
