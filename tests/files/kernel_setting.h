// kernel_setting.h: the kernel's own protection of links in shared folders
// (fs.protected_symlinks, fs.protected_hardlinks), as the link tests meet
// it. An ordinary run only reads the two settings and writes nothing under
// /proc/sys: the tests show the game's own rule where the kernel protects
// nothing whatever its setting (a world-writable folder without the sticky
// bit; a hard link the kernel would refuse a stranger, made by root in
// their place). QBX_TEST_KERNEL_SETTINGS=1 also tries each setting at 0 and
// at 1, one test program at a time, and puts the values back at the end,
// and from a guard process should the test be killed or interrupted.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kernel_setting {

inline constexpr const char* kSymlinks = "/proc/sys/fs/protected_symlinks";
inline constexpr const char* kHardlinks = "/proc/sys/fs/protected_hardlinks";

inline std::string value_of(const char* setting) {
    std::ifstream in(setting);
    std::string value((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

// QBX_TEST_KERNEL_SETTINGS=1: the run may change the machine's settings.
inline bool asked_to_change() {
    const char* asked = std::getenv("QBX_TEST_KERNEL_SETTINGS");
    return asked && std::strcmp(asked, "1") == 0;
}

// The settings one pass of a test's cases runs at.
struct Settings {
    std::string symlinks, hardlinks;
    bool changed = false;  // set by the test; else as found

    // A stranger may hard-link a file of another's that they cannot write.
    // Where they may not, root makes the link in their place, so that the
    // game meets it as on a machine that lets them.
    bool strangers_may_hard_link() const { return hardlinks == "0"; }
    std::string said() const {
        return "fs.protected_symlinks " + symlinks + ", fs.protected_hardlinks " + hardlinks +
               (changed ? "" : " (as found)");
    }
};

namespace detail {

// Writes `value` with plain system calls: the guard runs it after a fork.
inline bool write_setting(const char* setting, const char* value) {
    const int fd = open(setting, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t size = std::strlen(value);
    const bool written = write(fd, value, size) == static_cast<ssize_t>(size);
    return close(fd) == 0 && written;
}

// Holds both settings while a test changes them: other test programs that
// change them wait for the lock (a file of a fixed name), so each finds the
// values as the machine had them. A guard process holds the lock too and
// puts the values back once this process is gone, however it ended (its
// timeout's SIGKILL included); the guard leaves the process group and
// ignores the signals that end a run, so an interrupt does not take it along.
class Changer {
public:
    Changer() : lock_(open("/tmp/qbx-protected-symlinks.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (lock_ >= 0) flock(lock_, LOCK_EX);
        symlinks_ = value_of(kSymlinks) + "\n";
        hardlinks_ = value_of(kHardlinks) + "\n";
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0) return;
        guard_ = fork();
        if (guard_ == 0) guard(ends[0]);
        close(ends[0]);
        if (guard_ > 0) {
            alive_ = ends[1];
        } else {
            close(ends[1]);
        }
    }
    ~Changer() {
        put_back();
        if (alive_ >= 0) close(alive_);  // the guard puts them back once more, and ends
        if (guard_ > 0) waitpid(guard_, nullptr, 0);
        if (lock_ >= 0) close(lock_);
    }
    Changer(const Changer&) = delete;
    Changer& operator=(const Changer&) = delete;

    bool guarded() const { return alive_ >= 0; }
    bool set(const char* setting, const std::string& value) {
        if (value_of(setting) == value) return true;
        return write_setting(setting, (value + "\n").c_str()) && value_of(setting) == value;
    }
    // The values to try, the one found first: "0" and "1" where the setting
    // can be changed, else the one found alone, said on the test's output.
    std::vector<std::string> values(const char* setting) {
        std::vector<std::string> values = {value_of(setting)};
        const std::string other = values[0] == "1" ? "0" : "1";
        if (set(setting, other)) {
            values.push_back(other);
        } else {
            std::printf("[  SKIPPED ] %s cannot be changed here: only its value %s is tried\n", setting,
                        values[0].c_str());
        }
        return values;
    }

private:
    void put_back() const {
        write_setting(kSymlinks, symlinks_.c_str());
        write_setting(kHardlinks, hardlinks_.c_str());
    }
    [[noreturn]] void guard(int alive) const {
        setsid();
        signal(SIGINT, SIG_IGN);
        signal(SIGTERM, SIG_IGN);
        signal(SIGHUP, SIG_IGN);
        signal(SIGPIPE, SIG_IGN);
        for (int fd = 0; fd < 1024; ++fd)  // the test's output, so ctest waits for no guard
            if (fd != alive && fd != lock_) close(fd);
        for (char byte;;) {
            const ssize_t r = read(alive, &byte, 1);
            if (r == 0 || (r < 0 && errno != EINTR)) break;
        }
        put_back();
        _exit(0);
    }

    int lock_;
    int alive_ = -1;  // closed, the guard knows the test is over
    pid_t guard_ = -1;
    std::string symlinks_, hardlinks_;
};

}  // namespace detail

// Runs `pass` at the settings as found, writing nothing; asked to change
// them (QBX_TEST_KERNEL_SETTINGS=1), at each value of those named here,
// `symlinks` and `hardlinks`, and puts them back.
template <typename Pass>
void at_each(bool symlinks, bool hardlinks, const Pass& pass) {
    if (!asked_to_change()) {
        pass(Settings{value_of(kSymlinks), value_of(kHardlinks), false});
        return;
    }
    detail::Changer changer;
    ASSERT_TRUE(changer.guarded()) << "no guard process to put the settings back";
    const std::vector<std::string> symlink_values =
        symlinks ? changer.values(kSymlinks) : std::vector<std::string>{value_of(kSymlinks)};
    const std::vector<std::string> hardlink_values =
        hardlinks ? changer.values(kHardlinks) : std::vector<std::string>{value_of(kHardlinks)};
    for (const std::string& s : symlink_values)
        for (const std::string& h : hardlink_values) {
            ASSERT_TRUE(changer.set(kSymlinks, s) && changer.set(kHardlinks, h));
            pass(Settings{s, h, true});
        }
}

}  // namespace kernel_setting
