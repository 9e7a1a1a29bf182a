// temp_dir.h: a fresh folder of a test's own under the temporary folder
// (TMPDIR where set; mkdtemp where there is no mkdtemp). A TempDir removes
// it with all it holds when it goes, so a failed assertion or a throw leaves
// nothing behind either; make_temp_dir leaves that to its caller.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <utility>

inline std::filesystem::path make_temp_dir(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        const fs::path dir = fs::temp_directory_path() / (prefix + "-" + std::to_string(random() % 1000000000));
        std::error_code error;
        if (fs::create_directory(dir, error)) return dir;
        if (error) throw fs::filesystem_error("cannot make a test folder", dir, error);
    }
}

class TempDir {
public:
    explicit TempDir(const std::string& prefix) : path_(make_temp_dir(prefix)) {}
    ~TempDir() { remove(); }
    TempDir(TempDir&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    TempDir& operator=(TempDir&& other) noexcept {
        if (this != &other) {
            remove();
            path_ = std::exchange(other.path_, {});
        }
        return *this;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    void remove() {
        if (path_.empty()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        path_.clear();
    }
    std::filesystem::path path_;
};
