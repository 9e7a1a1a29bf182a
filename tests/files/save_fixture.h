// save_fixture.h: what the save tests share: a valid table, the bytes and
// owners of what is on disk, and save_probe run as root or as an
// unprivileged player, in a fresh folder for each case.
#pragma once

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace save_fixture {

inline constexpr uid_t kPlayer = 65534;  // nobody: may write only what is granted
inline constexpr int16_t kOldTime = 1234;
inline constexpr int16_t kNewTime = 555;

// A valid QBX.SAV: the empty table with one Slide 5 time in place 1.
inline std::string table_file(int16_t best) {
    std::string bytes(458, '\0');
    std::memcpy(bytes.data(), "Q&X\2", 4);
    int32_t sum = 0;
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) {
            const int16_t time = place == 1 && column == 1 ? best : 9999;
            bytes[sav_time_offset(place, column)] = static_cast<char>(time & 0xFF);
            bytes[sav_time_offset(place, column) + 1] = static_cast<char>(time >> 8);
            sum += time;
        }
    std::memcpy(bytes.data() + sav_name_offset(1, 1), "old", 4);
    for (int i = 0; i < 4; ++i) bytes[454 + i] = static_cast<char>(sum >> (8 * i));
    return bytes;
}

inline std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The best Slide 5 time of a valid table file; -1 for anything else (cut,
// mixed, empty, missing).
inline int best_time(const fs::path& path) {
    const std::string bytes = file_bytes(path);
    if (bytes.size() != 458 || bytes.compare(0, 4, "Q&X\2") != 0) return -1;
    int32_t sum = 0;
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) sum += sav_time(bytes, place, column);
    return sum == le32(bytes, 454) ? sav_time(bytes, 1, 1) : -1;
}

// The Slide 5 times of places 1 to 8 that are not empty, of a valid table
// file; empty for anything else.
inline std::vector<int> slide5_times(const fs::path& path) {
    std::vector<int> times;
    if (best_time(path) < 0) return times;
    const std::string bytes = file_bytes(path);
    for (int place = 1; place <= 8; ++place)
        if (sav_time(bytes, place, 1) != 9999) times.push_back(sav_time(bytes, place, 1));
    return times;
}

inline void write_text(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::set<std::string> entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The save's own temporary files left behind by a save that was killed.
inline std::set<std::string> leftovers(const fs::path& dir) {
    std::set<std::string> names = entries(dir);
    names.erase("QBX.SAV");
    return names;
}

inline struct stat stat_of(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

// Another user reaches a test's files only through folders open to all:
// TMPDIR itself and every folder above it.
inline void temp_folder_open_to_others() {
    for (fs::path up = fs::absolute(fs::temp_directory_path());; up = up.parent_path()) {
        struct stat info {};
        ASSERT_EQ(stat(up.c_str(), &info), 0) << up;
        ASSERT_TRUE(info.st_mode & S_IXOTH)
            << "another user cannot pass through " << up << ": give the tests a TMPDIR open to all, as /tmp is";
        if (up == up.root_path()) break;
    }
}
inline void own(const fs::path& path, uid_t uid, gid_t gid) {
    if (uid != 0) temp_folder_open_to_others();
    ASSERT_EQ(lchown(path.c_str(), uid, gid), 0) << path;
}
inline void set_mode(const fs::path& path, mode_t mode) { ASSERT_EQ(chmod(path.c_str(), mode), 0) << path; }

struct Probe {
    pid_t pid = -1;
    int status = 0;
    bool exited_ok() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    bool killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }
};

inline Probe start_probe(const fs::path& dir, int16_t time, const std::vector<std::string>& options, bool as_player) {
    std::vector<std::string> args;
    if (as_player)
        args = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    // QBX_SAVE_PROBE in the environment names another build's probe.
    const char* other = std::getenv("QBX_SAVE_PROBE");
    args.push_back(other && *other ? other : QBX_SAVE_PROBE);
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(dir.string());
    args.push_back(std::to_string(time));
    Probe probe;
    probe.pid = fork();
    if (probe.pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return probe;
}

// Waits for the end (or, with `until_stopped`, a stop); a probe that takes
// more than 20 s is killed and fails the test.
inline void wait_probe(Probe& probe, bool until_stopped = false) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        const pid_t r = waitpid(probe.pid, &probe.status, WNOHANG | (until_stopped ? WUNTRACED : 0));
        if (r == probe.pid) return;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(probe.pid, SIGKILL);
            waitpid(probe.pid, &probe.status, 0);
            ADD_FAILURE() << "save_probe hung";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

inline Probe run_probe(const fs::path& dir, int16_t time, const std::vector<std::string>& options = {},
                bool as_player = false) {
    Probe probe = start_probe(dir, time, options, as_player);
    wait_probe(probe);
    return probe;
}

class SaveTable : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = make_temp_dir("qbx-save-table");
        set_mode(root_, 0755);  // the player must reach the case folders
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root_, ignored))
            if (entry.is_directory(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        fs::remove_all(root_, ignored);
    }
    // A fresh folder, owned by the player when the case runs as the player.
    fs::path folder(const std::string& name, bool for_player = false) {
        const fs::path dir = root_ / name;
        fs::create_directory(dir);
        if (for_player) own(dir, kPlayer, kPlayer);
        return dir;
    }
    fs::path root_;
};


}  // namespace save_fixture
