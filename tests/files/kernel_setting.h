// kernel_setting.h: the kernel's own protection of links in shared folders
// (fs.protected_symlinks, fs.protected_hardlinks), tried at each value it
// can take here and always put back. Where /proc/sys cannot be written (a
// container), only the value it has is tried, and the test says so.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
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

inline bool set_value(const char* setting, const std::string& value) {
    if (value_of(setting) == value) return true;  // where /proc/sys is read-only, too
    {
        std::ofstream out(setting);
        out << value << "\n";
        out.close();
        if (!out.good()) return false;
    }
    return value_of(setting) == value;
}

// Holds both settings for one test: other test programs on the machine that
// change them wait meanwhile (a lock on a file of a fixed name), so each one
// finds the values as they were and puts those back, whatever the test did.
class Hold {
public:
    Hold() : lock_(open("/tmp/qbx-protected-symlinks.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (lock_ >= 0) flock(lock_, LOCK_EX);
        symlinks_ = value_of(kSymlinks);
        hardlinks_ = value_of(kHardlinks);
    }
    ~Hold() {
        if (!symlinks_.empty()) set_value(kSymlinks, symlinks_);
        if (!hardlinks_.empty()) set_value(kHardlinks, hardlinks_);
        if (lock_ >= 0) close(lock_);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    int lock_;
    std::string symlinks_, hardlinks_;
};

// The values to try, the present one first: "0" and "1" where the setting
// can be changed, else the present one alone, said on the test's output.
inline std::vector<std::string> values_to_try(const char* setting) {
    std::vector<std::string> values = {value_of(setting)};
    const std::string other = values[0] == "1" ? "0" : "1";
    if (set_value(setting, other) && set_value(setting, values[0])) {
        values.push_back(other);
    } else {
        std::printf("[  SKIPPED ] %s cannot be changed here: only its present value %s is tried\n", setting,
                    values[0].c_str());
    }
    return values;
}

}  // namespace kernel_setting
