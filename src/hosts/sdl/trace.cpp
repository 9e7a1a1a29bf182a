// trace.cpp: the benchmarks' timing log.
#include "trace.h"

#include <cstdio>
#include <ctime>

namespace {
// Logs named marks with the real time, flushing each one at once. Without an open log, marking and
// closing do nothing.
std::FILE* file = nullptr;
}

bool trace_open(const std::string& path) {
    file = std::fopen(path.c_str(), "w");
    return file != nullptr;
}

bool trace_on() { return file != nullptr; }

void trace_mark(const char* name) {
    if (!file) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Nanoseconds are cut to microseconds: 1234567 is written as .001234.
    std::fprintf(file, "%s %lld.%06ld\n", name, static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
    std::fflush(file);
}

void trace_close() {
    if (file) std::fclose(file);
    file = nullptr;
}
