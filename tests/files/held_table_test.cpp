// held_table_test.cpp: a table another program holds the lock of while the
// game loads and saves it. A reader's lock (anyone who may read the file
// may take one) never keeps a save out past the wait: the table is replaced
// by a new file and the reader keeps the old one whole; a write in place,
// which the reader would see, waits or is refused. A writer's lock keeps
// every save out while it lasts, and the wait has its bound.
#include <fcntl.h>

#include "files/descriptor.h"
#include "files/save_fixture.h"
#include "support/lock_holder.h"

namespace {

using namespace save_fixture;

constexpr uid_t kStranger = 65532;

// A file of the test's folder the player may write the probe's report into.
fs::path report_for_player(const fs::path& path) {
    write_text(path, "");
    own(path, kPlayer, kPlayer);
    return path;
}

TEST_F(SaveTable, AReadersLockNeverKeepsASaveOut) {
    const std::string old_table = table_file(kOldTime);
    const std::string held = "valid 1234 old\nAnother program held QBX.SAV.";
    struct Case {
        const char* what;
        bool reader;
        std::function<void(const fs::path&)> prepare;  // the folder, with the player's old table in it
        const char* report;
        bool saved;
    };
    const Case cases[] = {
        {"a folder that takes a new file: the table is replaced", true, [](const fs::path&) {}, "valid 1234 old\nkept",
         true},
        {"a read-only folder: only in place, never while a reader holds it", true,
         [](const fs::path& d) { set_mode(d, 0555); }, held.c_str(), false},
        {"root's group-writable table: in place to keep its owner, never while a reader holds it", true,
         [](const fs::path& d) {
             own(d / "QBX.SAV", 0, kPlayer);
             set_mode(d / "QBX.SAV", 0664);
         },
         held.c_str(), false},
        {"a writer's lock keeps the save out, and the load", false,
         [](const fs::path& d) { set_mode(d / "QBX.SAV", 0666); }, "invalid\nAnother program held QBX.SAV.", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("held" + std::to_string(n), true);
        write_text(dir / "QBX.SAV", old_table);
        own(dir / "QBX.SAV", kPlayer, kPlayer);
        c.prepare(dir);
        const fs::path report = report_for_player(root_ / ("held-report" + std::to_string(n++)));
        LockHolder stranger(kStranger, (dir / "QBX.SAV").string(), c.reader);
        ASSERT_TRUE(stranger.held());

        EXPECT_TRUE(run_probe(dir, kNewTime, {"--report", report.string()}, true).exited_ok());
        EXPECT_EQ(file_bytes(report), c.report);
        if (c.saved) {
            EXPECT_EQ(slide5_times(dir / "QBX.SAV"), (std::vector<int>{kNewTime, kOldTime}));
            EXPECT_EQ(stat_of(dir / "QBX.SAV").st_uid, kPlayer);
        } else {
            EXPECT_EQ(file_bytes(dir / "QBX.SAV"), old_table);
        }
        EXPECT_EQ(stranger.let_go(), old_table) << "what the holder's file held all along";
        EXPECT_EQ(leftovers(dir), std::set<std::string>{});
    }
}

// Past a reader's wait, two saves at once take turns: the first is stopped
// with its new table written, before the rename; the second finds the turn
// held, changes nothing and says so, and its try at the game's end, once the
// first is done, keeps both times. Were both to go ahead, the later rename
// would drop the other's time.
TEST_F(SaveTable, TwoSavesPastAReadersLockTakeTurns) {
    const fs::path dir = folder("turns", true);
    write_text(dir / "QBX.SAV", table_file(kOldTime));
    own(dir / "QBX.SAV", kPlayer, kPlayer);
    LockHolder stranger(kStranger, (dir / "QBX.SAV").string(), true);
    ASSERT_TRUE(stranger.held());

    Probe first = start_probe(dir, 111, {"--at", "rename:before:stop"}, true);
    wait_probe(first, true);
    ASSERT_TRUE(WIFSTOPPED(first.status));
    const fs::path report = report_for_player(root_ / "turns-report");
    Probe second = start_probe(dir, 222, {"--stop-after-save", "--end", "--report", report.string()}, true);
    wait_probe(second, true);
    ASSERT_TRUE(WIFSTOPPED(second.status));
    EXPECT_EQ(file_bytes(dir / "QBX.SAV"), table_file(kOldTime)) << "nothing renamed over it yet";

    kill(first.pid, SIGCONT);
    wait_probe(first);
    kill(second.pid, SIGCONT);
    wait_probe(second);
    EXPECT_TRUE(first.exited_ok() && second.exited_ok());
    EXPECT_EQ(file_bytes(report), "valid 1234 old\nAnother program held QBX.SAV.\nkept");
    EXPECT_EQ(slide5_times(dir / "QBX.SAV"), (std::vector<int>{111, 222, kOldTime}));
    EXPECT_EQ(leftovers(dir), std::set<std::string>{});
}

// The wait for another program's lock ends at a second: a lock let go well
// within it is waited for, one held well past it is not (the load starts
// an empty table, the save keeps nothing). Timed from the moment the probe
// goes on, so a slow start only shortens the hold it sees.
TEST_F(SaveTable, TheWaitForAHeldTableEndsAtItsBound) {
    struct Case {
        const char* what;
        bool at_load;   // else held from the save on (the load done before)
        bool in_place;  // a read-only folder and the player's table, played by the player
        short lock;     // the holder's
        int hold_ms;
        const char* report;
    };
    const Case cases[] = {
        {"a writer at the save, let go within the wait", false, false, F_WRLCK, 500, "valid 1234 old\nkept"},
        {"a writer at the save, held past it", false, false, F_WRLCK, 2500,
         "valid 1234 old\nAnother program held QBX.SAV."},
        {"a reader at a save in place, let go within the wait", false, true, F_RDLCK, 500, "valid 1234 old\nkept"},
        {"a reader at a save in place, held past it", false, true, F_RDLCK, 2500,
         "valid 1234 old\nAnother program held QBX.SAV."},
        {"a writer at the load, let go within the wait", true, false, F_WRLCK, 500, "valid 1234 old\n"},
        {"a writer at the load, held past it", true, false, F_WRLCK, 2500, "invalid\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = folder("bound" + std::to_string(n), c.in_place);
        write_text(dir / "QBX.SAV", table_file(kOldTime));
        if (c.in_place) {
            own(dir / "QBX.SAV", kPlayer, kPlayer);
            set_mode(dir, 0555);
        }
        const fs::path report = report_for_player(root_ / ("bound-report" + std::to_string(n++)));
        const std::vector<std::string> options =
            c.at_load ? std::vector<std::string>{"--load-only", "--report", report.string()}
                      : std::vector<std::string>{"--stop-after-load", "--report", report.string()};
        Descriptor holder(open((dir / "QBX.SAV").c_str(), (c.lock == F_WRLCK ? O_RDWR : O_RDONLY) | O_CLOEXEC));
        const auto hold = [&] {
            struct flock lock {};
            lock.l_type = c.lock;
            lock.l_whence = SEEK_SET;
            return fcntl(holder.fd, F_OFD_SETLK, &lock) == 0;
        };
        if (c.at_load) {
            ASSERT_TRUE(hold());
        }
        Probe probe = start_probe(dir, kNewTime, options, c.in_place);
        if (!c.at_load) {
            wait_probe(probe, true);
            ASSERT_TRUE(WIFSTOPPED(probe.status));
            ASSERT_TRUE(hold());
            kill(probe.pid, SIGCONT);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(c.hold_ms));
        holder.reset();
        wait_probe(probe);
        EXPECT_TRUE(probe.exited_ok());
        EXPECT_EQ(file_bytes(report), c.report);
        const bool kept = std::string(c.report).find("kept") != std::string::npos;
        const std::vector<int> times = kept ? std::vector<int>{kNewTime, kOldTime} : std::vector<int>{kOldTime};
        if (!c.at_load) {
            EXPECT_EQ(slide5_times(dir / "QBX.SAV"), times);
        }
    }
}

}  // namespace
