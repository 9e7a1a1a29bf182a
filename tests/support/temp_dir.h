// temp_dir.h: a fresh folder of a test's own under the system's temporary
// folder (mkdtemp where there is no mkdtemp).
#pragma once

#include <filesystem>
#include <random>
#include <string>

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
