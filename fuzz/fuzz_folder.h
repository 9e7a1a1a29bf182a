// fuzz_folder.h: each fuzz target works in a fresh folder of its own, since
// the game reads and writes its files in the current folder: under TMPDIR
// where it is set, else in memory where the system has that.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Removed again when the fuzzer ends normally; what a crash leaves is small.
inline void enter_fuzz_folder(const char* name) {
    static std::string folder;
    const char* tmpdir = std::getenv("TMPDIR");
    folder = tmpdir && *tmpdir ? std::string(tmpdir) + "/" : access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "/tmp/";
    folder += std::string("qbx-") + name + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        std::perror("fuzz folder");
        std::exit(1);
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

inline void write_whole_file(const char* name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(name);
        std::exit(1);
    }
}

// A broken rule: say which, and stop the fuzzer on this input.
[[noreturn]] inline void rule_broken(const char* what) {
    std::fprintf(stderr, "rule broken: %s\n", what);
    std::abort();
}
