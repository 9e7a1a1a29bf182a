// trace.cpp: the benchmarks' timing log.
#include "hosts/common/trace/trace.h"

#include <chrono>
#include <cstdio>

#include "files/open_file.h"

namespace {
// Writes timing marks to one shared file, flushing each line as it is made. While no file is open,
// marking and closing do nothing, so callers need no test.
std::FILE* file = nullptr;
}

bool trace_open(const std::string& path) {
    file = open_to_write(path);
    return file != nullptr;
}

void trace_mark(const char* name) {
    if (!file) return;
    const long long us = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Padding keeps the fraction true: 5000042 microseconds prints as 5.000042.
    std::fprintf(file, "%s %lld.%06lld\n", name, us / 1000000, us % 1000000);
    std::fflush(file);
}

void trace_close() {
    if (file) std::fclose(file);
    file = nullptr;
}
