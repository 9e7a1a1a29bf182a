// in_place_test.cpp: a table written in place while another game loads it,
// a file mounted over QBX.SAV, a disk that cannot reserve space, names that
// change between the load and the save, and a pipe swapped in at start-up.
#include <sys/stat.h>

#include "files/save_fixture.h"

namespace {

using namespace save_fixture;

// A game starting while another writes the table in place waits for the
// write, then reads the new table whole. The writer is stopped with half of
// the new table written, the worst moment there is.
TEST_F(SaveTable, ALoadDuringAWriteInPlaceReadsTheNewTableWhole) {
    const fs::path dir = folder("torn", true);
    write_text(dir / "QBX.SAV", table_file(kOldTime));
    own(dir / "QBX.SAV", kPlayer, kPlayer);
    set_mode(dir, 0555);

    Probe writer = start_probe(dir, kNewTime, {"--half-writes", "--at", "pwrite#2:before:stop"}, true);
    wait_probe(writer, true);
    ASSERT_TRUE(WIFSTOPPED(writer.status));
    ASSERT_EQ(best_time(dir / "QBX.SAV"), -1) << "half written: neither table";

    const fs::path report = root_ / "report";
    Probe reader = start_probe(dir, 0, {"--load-only", "--report", report.string()}, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(writer.pid, SIGCONT);
    wait_probe(writer);
    wait_probe(reader);
    EXPECT_TRUE(writer.exited_ok());
    EXPECT_TRUE(reader.exited_ok());
    EXPECT_EQ(file_bytes(report), "valid 555 probe\n");
    EXPECT_EQ(best_time(dir / "QBX.SAV"), kNewTime);
}

// A file mounted over QBX.SAV (a container's volume) cannot be renamed over;
// it is written in place instead of the time being dropped.
TEST_F(SaveTable, AFileMountedOverTheTableIsWrittenInPlace) {
    const fs::path dir = folder("mounted");
    const fs::path volume = root_ / "volume.sav";
    write_text(volume, table_file(kOldTime));
    write_text(dir / "QBX.SAV", "");
    if (mount(volume.c_str(), (dir / "QBX.SAV").c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no file can be mounted here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{dir / "QBX.SAV"};
    const fs::path report = root_ / "report";
    EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}).exited_ok());
    EXPECT_EQ(file_bytes(report), "valid 1234 old\nkept");
    EXPECT_EQ(best_time(dir / "QBX.SAV"), kNewTime);
    EXPECT_EQ(leftovers(dir), std::set<std::string>{});
    umount2((dir / "QBX.SAV").c_str(), MNT_DETACH);
    EXPECT_EQ(best_time(volume), kNewTime) << "the volume's own file";
}

// Where the file system cannot reserve space, the bytes past the old end go
// first: a disk that fills up then stops the write before any old byte
// changes. The old file is shorter than the new one, as only an output of
// the hosts' can be: a table the game would not load is never written in
// place (below).
TEST_F(SaveTable, WithoutSpaceReservedAFullDiskStillLeavesTheOldFile) {
    const std::string shorter = std::string("Q&X\2") + std::string(296, 'd');
    struct Case {
        const char* what;
        std::vector<std::string> options;
        bool saved;
    };
    const Case cases[] = {
        {"room enough", {"--no-fallocate"}, true},
        {"writes past 400 bytes fail", {"--no-fallocate", "--file-size", "400"}, false},
        {"writes past 300 bytes fail", {"--no-fallocate", "--file-size", "300"}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("unreserved" + std::to_string(n++), true);
        write_text(dir / "out.bin", shorter);
        own(dir / "out.bin", kPlayer, kPlayer);
        set_mode(dir, 0555);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--output", "out.bin"});
        const Probe probe = run_probe(dir, kNewTime, options, true);
        EXPECT_TRUE(WIFEXITED(probe.status) && WEXITSTATUS(probe.status) == (c.saved ? 0 : 1));
        const std::string after = file_bytes(dir / "out.bin");
        if (c.saved) {
            EXPECT_EQ(after.size(), 458u);
            EXPECT_EQ(sav_time(after, 1, 1), kNewTime);
        } else {
            EXPECT_EQ(after, shorter);
        }
        EXPECT_EQ(entries(dir), std::set<std::string>{"out.bin"});
    }
}

// A table the game would not load that a save could only write in place:
// one in a folder that takes no new name can be neither renamed aside nor
// given a second name, so it is left whole, and the farewell says why the
// time was not kept; another's table the player may write, whose owner a new
// file could not keep, is renamed aside and a new table of the player's
// takes its name.
TEST_F(SaveTable, ADamagedTableIsNeverWrittenInPlace) {
    const std::string damaged = std::string("Q&X\2") + std::string(296, 'd');
    const struct {
        const char* what;
        mode_t folder_mode;
        uid_t file_owner;
        bool kept_aside;
    } cases[] = {
        {"a folder that takes no new name", 0555, kPlayer, false},
        {"root's table, writable to all, in the player's folder", 0755, 0, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("damaged" + std::to_string(n), true);
        write_text(dir / "QBX.SAV", damaged);
        own(dir / "QBX.SAV", c.file_owner, c.file_owner);
        set_mode(dir / "QBX.SAV", 0666);
        set_mode(dir, c.folder_mode);
        const fs::path report = folder("damaged-report" + std::to_string(n++), true) / "report";
        EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}, true).exited_ok());
        if (c.kept_aside) {
            EXPECT_EQ(file_bytes(report), "invalid\nkept");
            EXPECT_EQ(file_bytes(dir / "QBXBAD01.SAV"), damaged);
            EXPECT_EQ(stat_of(dir / "QBXBAD01.SAV").st_uid, 0u) << "the very file, renamed";
            EXPECT_EQ(best_time(dir / "QBX.SAV"), kNewTime);
            EXPECT_EQ(stat_of(dir / "QBX.SAV").st_uid, kPlayer);
            EXPECT_EQ(entries(dir), (std::set<std::string>{"QBX.SAV", "QBXBAD01.SAV"}));
        } else {
            EXPECT_EQ(file_bytes(report), "invalid\nQBX.SAV could not be read, nor kept aside.");
            EXPECT_EQ(file_bytes(dir / "QBX.SAV"), damaged);
            EXPECT_EQ(entries(dir), std::set<std::string>{"QBX.SAV"});
        }
    }
}

// The name chosen at the load is the one saved to. A folder of the exact
// name is no table and hides none.
TEST_F(SaveTable, TheSaveGoesToTheNameLoadedWhateverAppearsMeanwhile) {
    {
        SCOPED_TRACE("Qbx.SAV appears during play beside the qbx.sav loaded");
        const fs::path dir = folder("appears");
        write_text(dir / "qbx.sav", table_file(kOldTime));
        Probe probe = start_probe(dir, kNewTime, {"--stop-after-load"}, false);
        wait_probe(probe, true);
        ASSERT_TRUE(WIFSTOPPED(probe.status));
        write_text(dir / "Qbx.SAV", "someone else's");
        kill(probe.pid, SIGCONT);
        wait_probe(probe);
        EXPECT_TRUE(probe.exited_ok());
        EXPECT_EQ(best_time(dir / "qbx.sav"), kNewTime);
        EXPECT_EQ(file_bytes(dir / "Qbx.SAV"), "someone else's");
        EXPECT_EQ(entries(dir), (std::set<std::string>{"Qbx.SAV", "qbx.sav"}));
    }
    {
        SCOPED_TRACE("a folder QBX.SAV beside a valid qbx.sav");
        const fs::path dir = folder("folder");
        fs::create_directory(dir / "QBX.SAV");
        write_text(dir / "qbx.sav", table_file(kOldTime));
        const fs::path report = root_ / "report";
        EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}).exited_ok());
        EXPECT_EQ(file_bytes(report), "valid 1234 old\nkept");
        EXPECT_EQ(best_time(dir / "qbx.sav"), kNewTime);
        EXPECT_TRUE(fs::is_directory(dir / "QBX.SAV"));
        EXPECT_TRUE(fs::is_empty(dir / "QBX.SAV"));
    }
    {
        SCOPED_TRACE("a folder QBX.SAV alone: no table, nothing saved, and the farewell says why");
        const fs::path dir = folder("only-folder");
        fs::create_directory(dir / "QBX.SAV");
        const fs::path report = root_ / "report-folder";
        EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}).exited_ok());
        EXPECT_EQ(file_bytes(report), "invalid\nQBX.SAV there is a folder.");
        EXPECT_EQ(entries(dir), std::set<std::string>{"QBX.SAV"});
    }
}

// QBX.SAV a pipe no program writes: at the look-up, or swapped in between
// the look-up and the open (the probe stopped there). The type is checked on
// the file opened, which is opened without waiting for a writer, so a start
// never hangs on it and finds no table; a table there throughout is read.
TEST_F(SaveTable, APipeSwappedInAtTheLoadNeverHangsIt) {
    struct Case {
        const char* what;
        bool pipe_at_look_up, pipe_at_open;
        const char* loaded;
    };
    const Case cases[] = {
        {"a table throughout", false, false, "valid 1234 old\n"},
        {"a pipe at the look-up", true, true, "invalid\n"},
        {"a table at the look-up, a pipe by the open", false, true, "invalid\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("pipe" + std::to_string(n++));
        const fs::path sav = dir / "QBX.SAV", pipe = dir / "next.pipe";
        if (c.pipe_at_look_up)
            ASSERT_EQ(mkfifo(sav.c_str(), 0644), 0);
        else
            write_text(sav, table_file(kOldTime));
        const fs::path report = root_ / ("pipe-report" + std::to_string(n));
        std::vector<std::string> options = {"--load-only", "--report", report.string()};
        const bool swap = c.pipe_at_open && !c.pipe_at_look_up;
        if (swap) options.insert(options.end(), {"--at", "openat=QBX.SAV:before:stop"});
        Probe probe = start_probe(dir, 0, options, false);
        if (swap) {
            wait_probe(probe, true);
            ASSERT_TRUE(WIFSTOPPED(probe.status)) << "never opened QBX.SAV";
            ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
            ASSERT_EQ(rename(pipe.c_str(), sav.c_str()), 0);
            kill(probe.pid, SIGCONT);
        }
        wait_probe(probe);  // a hang fails here
        EXPECT_TRUE(probe.exited_ok()) << probe.status;
        EXPECT_EQ(file_bytes(report), c.loaded);
        EXPECT_EQ(fs::is_fifo(sav), c.pipe_at_open);
    }
}

}  // namespace
