// write_fully.cpp: write(2) until done, through interruptions.
#include "hosts/common/base/write_fully.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

// Calls write again with the rest after a partial write or a signal's interruption, and gives up
// silently on another error or on zero.
void write_fully(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t written = ::write(fd, text, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}
