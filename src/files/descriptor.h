// descriptor.h (POSIX): a file descriptor closed on every way out.
#pragma once

#include <unistd.h>

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { reset(); }
    void reset(int opened = -1) {
        if (fd >= 0) close(fd);
        fd = opened;
    }
    int release() {
        const int kept = fd;
        fd = -1;
        return kept;
    }
};
