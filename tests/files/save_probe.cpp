// save_probe.cpp: one save of the game's best times, with a way to stop or
// kill it at any step. The steps are the system calls the save makes; this
// program defines them itself, records each with the file it acts on, and
// then hands it to the C library.
//
//   save_probe [--log FILE] [--at CALL[#N]:before|after:kill|stop]
//              [--at openat=NAME:before|after:kill|stop]
//              [--file-size BYTES] [--no-fallocate] [--half-writes]
//              [--stop-after-load] [--stop-after-save] [--save-again] [--end]
//              [--report FILE] [--load-only] DIR TIME
//
// In DIR: loads QBX.SAV as start-up does (an empty table when it is not
// valid), puts TIME as the best Slide 5 time under the name "probe", saves,
// and exits with status 0. openat=NAME acts at the first open of that name
// (the file named, after its look-up; not in the log, which holds the steps
// of a save). --file-size caps the size of any file written, the
// way a full disk would (writes past it fail, SIGXFSZ ignored).
// --no-fallocate: the file system cannot reserve space (as ext3).
// --half-writes: each pwrite writes half of what it is given, so a write in
// place takes two.
// --stop-after-load: stops itself once the table is loaded (SIGCONT goes on).
// --stop-after-save: and once it is saved. --save-again: then saves once
// more, as the game's next solve does. --end: then ends as the game does,
// trying once more a save that found the file held.
// --report FILE: writes "valid TIME NAME" of the table loaded (its first
// Slide 5 place) or "invalid", then a line with what the farewell would say
// of the save ("kept" or the problem), and a line more with --save-again
// and with --end. --load-only: no save. --output FILE: FILE (in DIR) is
// replaced with the table saved as the hosts replace their outputs
// (replace_file.h), and QBX.SAV is left alone.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/replace_file.h"
#include "scores/hi_score.h"
#include "scores/table_save.h"

namespace {

std::FILE* log_file = nullptr;
std::string fault_call;  // e.g. "fsync#2"
bool fault_after = false;
int fault_signal = 0;
int calls_seen[8] = {};
bool no_fallocate = false;
bool half_writes = false;

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string inode_of(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? std::to_string(info.st_ino) : "?";
}

// Counts the call, writes it down, and acts when it is the one asked for.
// Returns whether the fault fires after the call.
bool step(int call_index, const char* call, const std::string& detail, bool after) {
    if (!after) {
        ++calls_seen[call_index];
        if (log_file) {
            std::fprintf(log_file, "%s %s\n", call, detail.c_str());
            std::fflush(log_file);
        }
    }
    const std::string numbered = std::string(call) + "#" + std::to_string(calls_seen[call_index]);
    const bool chosen = fault_signal != 0 && fault_after == after &&
                        (fault_call == numbered || (fault_call == call && calls_seen[call_index] == 1));
    if (chosen) raise(fault_signal);
    return chosen;
}

}  // namespace

extern "C" {

std::FILE* fdopen(int fd, const char* mode) {
    step(0, "fdopen", inode_of(fd), false);
    std::FILE* file = real<std::FILE* (*)(int, const char*)>("fdopen")(fd, mode);
    step(0, "fdopen", "", true);
    return file;
}

int fflush(std::FILE* file) {
    if (file == nullptr || file == log_file) return real<int (*)(std::FILE*)>("fflush")(file);
    step(1, "fflush", inode_of(fileno(file)), false);
    const int r = real<int (*)(std::FILE*)>("fflush")(file);
    step(1, "fflush", "", true);
    return r;
}

int fsync(int fd) {
    step(2, "fsync", inode_of(fd), false);
    const int r = real<int (*)(int)>("fsync")(fd);
    step(2, "fsync", "", true);
    return r;
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
    struct stat info;
    const std::string inode =
        fstatat(from_dir, from, &info, AT_SYMLINK_NOFOLLOW) == 0 ? std::to_string(info.st_ino) : "?";
    step(3, "rename", inode + " " + from + " " + to, false);
    const int r = real<int (*)(int, const char*, int, const char*)>("renameat")(from_dir, from, to_dir, to);
    step(3, "rename", "", true);
    return r;
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t at) {
    step(4, "pwrite", inode_of(fd), false);
    if (half_writes && size > 1) size /= 2;
    const ssize_t r = real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, bytes, size, at);
    step(4, "pwrite", "", true);
    return r;
}

int openat(int folder, const char* name, int flags, ...) {
    int mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list more;
        va_start(more, flags);
        mode = va_arg(more, int);
        va_end(more);
    }
    static bool opened = false;  // the name asked for, once already
    const bool chosen = fault_signal != 0 && !opened && fault_call == std::string("openat=") + name;
    opened = opened || chosen;
    if (chosen && !fault_after) raise(fault_signal);
    const int fd = real<int (*)(int, const char*, int, ...)>("openat")(folder, name, flags, mode);
    if (chosen && fault_after) raise(fault_signal);
    return fd;
}

int posix_fallocate(int fd, off_t at, off_t size) {
    if (no_fallocate) return EOPNOTSUPP;
    return real<int (*)(int, off_t, off_t)>("posix_fallocate")(fd, at, size);
}

}  // extern "C"

int main(int argc, char** argv) {
    bool stop_after_load = false, load_only = false, stop_after_save = false, save_again = false, end = false;
    std::string report, output;
    int arg = 1;
    for (; arg + 1 < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
        const std::string option = argv[arg], value = argv[arg + 1];
        if (option == "--no-fallocate" || option == "--half-writes" || option == "--stop-after-load" ||
            option == "--load-only" || option == "--stop-after-save" || option == "--save-again" || option == "--end") {
            stop_after_save = stop_after_save || option == "--stop-after-save";
            save_again = save_again || option == "--save-again";
            end = end || option == "--end";
            no_fallocate = no_fallocate || option == "--no-fallocate";
            half_writes = half_writes || option == "--half-writes";
            stop_after_load = stop_after_load || option == "--stop-after-load";
            load_only = load_only || option == "--load-only";
            --arg;  // a flag: no value
        } else if (option == "--report") {
            report = value;
        } else if (option == "--output") {
            output = value;
        } else if (option == "--log") {
            log_file = std::fopen(value.c_str(), "a");
        } else if (option == "--at") {
            const size_t first = value.find(':'), second = value.rfind(':');
            fault_call = value.substr(0, first);
            fault_after = value.substr(first + 1, second - first - 1) == "after";
            fault_signal = value.substr(second + 1) == "stop" ? SIGSTOP : SIGKILL;
        } else if (option == "--file-size") {
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t bytes = std::strtoul(value.c_str(), nullptr, 10);
            const rlimit limit{bytes, bytes};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
    if (argc - arg != 2 || chdir(argv[arg]) != 0) {
        std::fprintf(stderr, "usage: save_probe [options] DIR TIME\n");
        return 2;
    }
    const bool valid = Load() == 0;
    std::string loaded = "invalid";
    if (valid) loaded = "valid " + std::to_string(hi_score[0].time[0]) + " " + hi_score[0].name[0];
    if (!valid) reset_empty_table();
    if (stop_after_load) raise(SIGSTOP);
    std::string saved;
    if (!load_only) {
        // Ranked as the game ranks a solve, so that the save keeps it.
        const int16_t time = static_cast<int16_t>(std::atoi(argv[arg + 1]));
        const int16_t place = make_room(hi_score, 0, time);
        if (place > 0) {
            hi_score[place - 1].time[0] = time;
            std::strcpy(hi_score[place - 1].name[0], "probe");
            note_new_time(0, place);
        }
        if (!output.empty()) {
            const ReplaceResult outcome = replace_file_safely(output, [](std::FILE* out) {
                return std::fwrite("Q&X\2", 1, 4, out) == 4 && std::fwrite(hi_score, 1, sizeof hi_score, out) == sizeof hi_score &&
                       std::fwrite("sum!", 1, 4, out) == 4;
            });
            return outcome.written() ? 0 : 1;
        }
        Save();
        saved = table_save_problem() ? table_save_problem() : "kept";
        if (stop_after_save) raise(SIGSTOP);
        if (save_again) {
            Save();
            saved += std::string("\n") + (table_save_problem() ? table_save_problem() : "kept");
        }
        if (end) {
            save_if_held();
            saved += std::string("\n") + (table_save_problem() ? table_save_problem() : "kept");
        }
    }
    if (!report.empty()) {
        std::FILE* out = std::fopen(report.c_str(), "w");
        if (out == nullptr) return 2;
        std::fprintf(out, "%s\n%s", loaded.c_str(), saved.c_str());
        std::fclose(out);
    }
    return 0;
}
