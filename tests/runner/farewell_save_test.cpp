// farewell_save_test.cpp: the farewell tells whether the best times of the
// run were kept. A save that failed is silent during play, as it always was,
// but the farewell never says the times wait where nothing was written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/lock_holder.h"
#include "support/runner.h"
#include "support/slide5_solver.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string press(int x, int y) { return press_script(x, y, 200); }
const std::string kSlide5 = "wait 500\n" + press(160, 132) + "wait 300\n";
const std::string kQuit = "wait 500\n" + press(575, 333) + "wait 1000\n";

// A Slide 5 game solved from the menu and "Ann" entered for its time.
std::string solve_and_enter() {
    const ScriptResult r = run_script(ScriptRun{kSlide5, kWhen});
    EXPECT_EQ(r.dump["Game"], 1) << r.err;
    std::string script = kSlide5;
    for (const int arrow : slide5_solve(slide5_board_of(r.dump["N"]), slide5_board_of(r.dump["S"]))) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += press(x, y);
    }
    return script + press(500, 335) + name_entry_script("Ann", 2500);
}

// QBX.SAV at `sav` made "held" and its lock taken, as by another program
// writing it in place: the descriptor that holds it, or -1 (errno says why).
int hold_table(const fs::path& sav) {
    { std::ofstream(sav) << "held"; }
    const int holder = open(sav.c_str(), O_RDWR | O_CLOEXEC);
    if (holder < 0) return -1;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(holder, F_OFD_SETLK, &lock) == 0) return holder;
    const int why = errno;
    close(holder);
    errno = why;
    return -1;
}

// What a stranger's link aims at: a file of root's the test made in its
// own folder, never one of the system's, should a save ever follow it.
const char kDecoyName[] = "accounts";
const char kDecoyBytes[] = "root's own file, which no save may touch\n";

struct Case {
    const char* what;
    std::function<void(const fs::path& game)> prepare;  // the game's folder, before the run
    const char* row7;
    const char* row13;
    bool saved;
    bool posix_only;  // links of other users: Windows has no such rule to test
};

// The runner under test is another system's (the Windows build under wine).
bool other_runner() {
    const char* other = std::getenv("QBX_SCRIPT");
    return other && *other;
}

TEST(RunnerFarewell, SaysWhetherTheBestTimesWereKept) {
    const std::string kept = "Your best times wait for you, right where you left them:";
    const std::string lost = "Your new best times could not be kept, and end with this game:";
    const Case cases[] = {
        {"saved", [](const fs::path&) {}, kept.c_str(), "", true, false},
        {"a folder named QBX.SAV", [](const fs::path& d) { fs::create_directory(d / "QBX.SAV"); }, lost.c_str(),
         "QBX.SAV there is a folder.", false, false},
        {"a stranger's link in a shared folder, to a file of root's beside it",
         [](const fs::path& d) {
             chmod(d.parent_path().c_str(), 0755);  // the stranger may reach it
             chmod(d.c_str(), 01777);
             const fs::path decoy = d.parent_path() / kDecoyName;
             std::ofstream(decoy, std::ios::binary) << kDecoyBytes;
             chmod(decoy.c_str(), 0644);
             const std::string line = "setpriv --reuid=65534 --regid=65534 --clear-groups -- ln -s '" +
                                      decoy.string() + "' '" + (d / "QBX.SAV").string() + "'";
             ASSERT_EQ(std::system(line.c_str()), 0);
         },
         lost.c_str(), "QBX.SAV may not be written there.", false, true},
    };
    const std::string script = solve_and_enter() + kQuit;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.posix_only && other_runner()) continue;
        const ScriptResult empty = run_script(ScriptRun{"", kWhen});
        c.prepare(empty.dir);
        ScriptRun run{script, kWhen};
        run.dir = empty.dir;
        run.timeout_seconds = 120;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_EQ(r.dump["graphics_mode"], false) << "at the farewell";
        EXPECT_EQ(r.dump["hi_score"][0]["names"][0], "Ann") << "the time lives on in memory";
        EXPECT_EQ(r.text_at(5, 7, 75), c.row7 + std::string(75 - std::string(c.row7).size(), ' '));
        EXPECT_EQ(r.text_at(34, 13, 46), c.row13 + std::string(46 - std::string(c.row13).size(), ' '));
        EXPECT_EQ(r.text_at(34, 11, 32), "in the folder the game plays in:");
        const fs::path sav = fs::path(r.dir) / "QBX.SAV";
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(sav)), c.saved);
        if (c.saved) {
            EXPECT_EQ(r.game_file("QBX.SAV").size(), 458u);
        }
        const fs::path decoy = fs::path(r.dir).parent_path() / kDecoyName;
        if (fs::exists(fs::symlink_status(decoy))) {
            EXPECT_EQ(read_file(decoy.string()), kDecoyBytes) << "the link's target untouched";
        }
    }
}

// The folder as the runner under test names it: under wine, Windows' name
// of it on the drive that holds the whole POSIX tree.
std::string as_the_runner_names(const std::string& posix) {
    if (!other_runner()) return posix;
    std::string name = "Z:" + posix;
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

// The farewell's row holds 46 characters: a folder named in that many shows
// whole, one longer by its end after "...". A name past 260 characters
// (Windows' old bound, where its C library stops reading the current
// folder) is still named by its end, never left out.
TEST(RunnerFarewell, NamesALongFolderByItsEnd) {
    const ScriptResult first = run_script(ScriptRun{"", kWhen});
    const std::string root = fs::canonical(first.root).string();
    ASSERT_LT(as_the_runner_names(root).size(), 40u) << "a shorter temporary folder";
    for (const size_t length : {46u, 47u, 300u}) {
        SCOPED_TRACE(length);
        // Names of at most 100 characters, down to exactly `length` in all.
        std::string folder = root;
        for (size_t left = length - as_the_runner_names(root).size(); left > 0;) {
            size_t part = std::min<size_t>(100, left - 1);
            if (left - (part + 1) == 1) --part;  // room for one more name
            folder += "/" + std::string(part, static_cast<char>('a' + folder.size() % 26));
            left -= part + 1;
        }
        fs::create_directories(folder);
        const std::string shown = as_the_runner_names(folder);
        ASSERT_EQ(shown.size(), length);
        ScriptRun run{kQuit, kWhen};
        run.dir = folder;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.text_at(34, 11, 46), "in the folder the game plays in:" + std::string(14, ' '));
        EXPECT_EQ(r.text_at(34, 12, 46), length <= 46 ? shown : "..." + shown.substr(length - 43));
        EXPECT_EQ(r.text_at(80, 12, 1), "║");
    }
}

// A folder whose name the system cannot give back, deeper than PATH_MAX
// under one the player may pass but not read (the name is found by reading
// each folder above): the farewell names it by the name it was entered by,
// its end after "...". Run as another user, as root reads every folder.
TEST(RunnerFarewell, NamesByItsEndAFolderTheSystemCannotName) {
    if (other_runner()) GTEST_SKIP() << "a POSIX folder name";
    const ScriptResult first = run_script(ScriptRun{"", kWhen});
    const std::string root = first.root;
    chmod(root.c_str(), 0755);
    const std::string closed = root + "/closed";
    ASSERT_EQ(mkdir(closed.c_str(), 0711), 0);  // root's, passed but not read
    std::ofstream(root + "/quit.qbx") << kQuit;
    const std::string out = root + "/out";
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    chmod(out.c_str(), 0777);
    // 41 names of 100 characters and one more: past PATH_MAX (4096), made a
    // name at a time.
    std::vector<std::string> names(41, std::string(100, 'd'));
    names.push_back("where-the-best-times-are");
    std::vector<int> folders = {open(closed.c_str(), O_RDONLY | O_DIRECTORY)};
    std::string deep = closed;
    for (const std::string& name : names) {
        ASSERT_EQ(mkdirat(folders.back(), name.c_str(), 0755), 0);
        ASSERT_EQ(fchownat(folders.back(), name.c_str(), 65534, 65534, 0), 0);
        folders.push_back(openat(folders.back(), name.c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_GE(folders.back(), 0);
        deep += "/" + name;
    }
    EXPECT_GT(deep.size(), 4096u);
    const std::string line = "cd '" + root + "' && setpriv --reuid=65534 --regid=65534 --clear-groups -- '" +
                             std::string(QBX_SCRIPT_PATH) + "' --time 1994-03-05T10:20:30 --dir '" + deep +
                             "' --text out/text.txt quit.qbx";
    const int status = std::system(line.c_str());
    // The chain goes as it was made, a name at a time: no path reaches its end.
    for (size_t i = folders.size() - 1; i > 0; --i) {
        close(folders[i]);
        EXPECT_EQ(unlinkat(folders[i - 1], names[i - 1].c_str(), AT_REMOVEDIR), 0) << i;
    }
    close(folders[0]);
    ASSERT_EQ(status, 0);
    const std::vector<std::string> text = first.lines("out/text.txt");
    ASSERT_EQ(text.size(), 25u);
    const std::string left = "║" + std::string(32, ' ');
    EXPECT_EQ(text[10], left + "in the folder the game plays in:" + std::string(14, ' ') + "║");
    EXPECT_EQ(text[11], left + "..." + deep.substr(deep.size() - 43) + "║");
}

// Another program holds QBX.SAV's lock for the whole game (as one writing
// it in place): the load, the save and the game's end each wait their
// second for it, and the farewell says who kept the times out. Another
// system's runner is left out: its holds are tested in its own suite.
TEST(RunnerFarewell, SaysAnotherProgramHeldTheTable) {
    if (other_runner()) GTEST_SKIP() << "an open file description lock is a POSIX one";
    const ScriptResult empty = run_script(ScriptRun{"", kWhen});
    const fs::path sav = fs::path(empty.dir) / "QBX.SAV";
    const int holder = hold_table(sav);
    ASSERT_GE(holder, 0) << std::strerror(errno);
    ScriptRun run{solve_and_enter() + kQuit, kWhen};
    run.dir = empty.dir;
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    close(holder);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.text_at(5, 7, 62), "Your new best times could not be kept, and end with this game:");
    EXPECT_EQ(r.text_at(34, 13, 46), "Another program held QBX.SAV.                 ");
    EXPECT_EQ(r.game_file("QBX.SAV"), "held");
}

// A stranger who may only read QBX.SAV holds its shared lock for the whole
// game. The solve's time is kept all the same, by a new table renamed over
// the old, and the stranger's open file stays the old table, whole. Where
// the table can only be written in place (a file mounted over the name), it
// is never written while the stranger holds it, and the farewell says so.
TEST(RunnerFarewell, AReadersLockKeepsNoTimeOutOfAFileItCanReplace) {
    if (other_runner()) GTEST_SKIP() << "a shared fcntl lock of another user is a POSIX one";
    std::string old_table = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) sav_put_time(old_table, place, column, 9999);
    sav_put_time(old_table, 1, 1, 1234);
    sav_put_name(old_table, 1, 1, "Old");
    sav_seal(old_table);
    const std::string script = solve_and_enter() + kQuit;
    for (const bool mounted : {false, true}) {
        SCOPED_TRACE(mounted ? "a file mounted over QBX.SAV" : "a folder that takes a new file");
        const ScriptResult empty = run_script(ScriptRun{"", kWhen});
        const fs::path game = empty.dir, sav = game / "QBX.SAV", volume = game.parent_path() / "volume.sav";
        chmod(game.parent_path().c_str(), 0755);  // the stranger may reach it
        { std::ofstream(mounted ? volume : sav, std::ios::binary) << old_table; }
        struct Unmount {
            fs::path at;
            ~Unmount() {
                if (!at.empty()) umount2(at.c_str(), MNT_DETACH);
            }
        } unmount;
        if (mounted) {
            { std::ofstream(sav) << ""; }
            if (mount(volume.c_str(), sav.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                std::printf("no file can be mounted here: %s\n", std::strerror(errno));
                continue;
            }
            unmount.at = sav;
        }
        LockHolder stranger(65534, sav.string(), true);
        ASSERT_TRUE(stranger.held());
        ScriptRun run{script, kWhen};
        run.dir = empty.dir;
        run.timeout_seconds = 120;
        const ScriptResult r = run_script(run);
        const std::string seen = stranger.let_go();
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(seen, old_table) << "the stranger's file, all along";
        const std::string after = r.game_file("QBX.SAV");
        if (mounted) {
            EXPECT_EQ(r.text_at(5, 7, 62), "Your new best times could not be kept, and end with this game:");
            EXPECT_EQ(r.text_at(34, 13, 46), "Another program held QBX.SAV.                 ");
            EXPECT_EQ(after, old_table);
        } else {
            EXPECT_EQ(r.text_at(5, 7, 56), "Your best times wait for you, right where you left them:");
            ASSERT_EQ(after.size(), kSavBytes);
            EXPECT_EQ(sav_name(after, 1, 1), "Ann");
            EXPECT_EQ(sav_name(after, 2, 1), "Old");
            EXPECT_EQ(sav_time(after, 2, 1), 1234);
            EXPECT_EQ(le32(after, kSavChecksumAt), sav_ranked_sum(after));
        }
    }
}

// Held while the time is saved, let go before the player closes the window
// (no farewell then): the close tries the save once more, as the farewell
// would, and the time is in the file.
TEST(RunnerFarewell, AHoldLetGoBeforeTheWindowClosesLosesNothing) {
    if (other_runner()) GTEST_SKIP() << "an open file description lock is a POSIX one";
    const ScriptResult empty = run_script(ScriptRun{"", kWhen});
    const fs::path sav = fs::path(empty.dir) / "QBX.SAV";
    const int holder = hold_table(sav);
    ASSERT_GE(holder, 0) << std::strerror(errno);
    // The dump is written once the save has failed; the close comes next,
    // and its try waits its second for the lock, let go meanwhile.
    const fs::path saved = fs::path(empty.dir) / "saved.json";
    ScriptRun run{solve_and_enter() + "dump " + saved.string() + "\nclose\nwait 1000\n", kWhen};
    run.dir = empty.dir;
    run.timeout_seconds = 120;
    auto game = std::async(std::launch::async, [run] { return run_script(run); });
    bool dumped = false;
    for (int i = 0; i < 6000 && !dumped; ++i) {
        dumped = fs::exists(saved);
        if (!dumped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string while_held = read_file(sav.string());
    close(holder);
    const ScriptResult r = game.get();
    ASSERT_TRUE(dumped) << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(while_held, "held") << "the save while the table was held";
    EXPECT_EQ(r.dump["graphics_mode"], true) << "closed from the menu, with no farewell";
    const std::string after = r.game_file("QBX.SAV");
    ASSERT_EQ(after.size(), 458u) << "the close's try made no table";
    ScriptRun next{"wait 500\n", kWhen};
    next.dir = empty.dir;
    const ScriptResult loaded = run_script(next);
    EXPECT_EQ(loaded.dump["hi_score"][0]["names"][0], "Ann") << "the time saved as the window closed";
}

}  // namespace
