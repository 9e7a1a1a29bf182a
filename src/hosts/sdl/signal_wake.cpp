// signal_wake.cpp: the self-pipe behind signal_wake.h.
#include "signal_wake.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// Turns SIGINT and SIGTERM into a readable descriptor: the handler writes a byte into a pipe, then
// hands the signal to whatever handled it before. Install after the handlers that are to be
// chained, wait on the descriptor, and drain it after waking.
int pipe_fds[2] = {-1, -1};
struct sigaction before_int, before_term;

void wake(int signal_number) {
    const int saved_errno = errno;
    const char byte = 0;
    const ssize_t written = write(pipe_fds[1], &byte, 1);
    (void)written;
    errno = saved_errno;
    const struct sigaction& before = signal_number == SIGINT ? before_int : before_term;
    if (before.sa_flags & SA_SIGINFO) {
        if (before.sa_sigaction) before.sa_sigaction(signal_number, nullptr, nullptr);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN && before.sa_handler) {
        before.sa_handler(signal_number);
    } else if (before.sa_handler == SIG_DFL) {
        // The signal is blocked while its handler runs, so the raised one takes its default action
        // once this returns.
        signal(signal_number, SIG_DFL);
        raise(signal_number);
    }
}

void chain(int signal_number, struct sigaction* before) {
    struct sigaction action {};
    action.sa_handler = wake;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, before);
}

}  // namespace

void signal_wake_install() {
    // A second installation would save wake as its own predecessor, and it would call itself
    // without end.
    if (pipe_fds[0] >= 0) return;
    if (pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        pipe_fds[0] = pipe_fds[1] = -1;
        return;
    }
    chain(SIGINT, &before_int);
    chain(SIGTERM, &before_term);
}

int signal_wake_fd() { return pipe_fds[0]; }

void signal_wake_drain() {
    if (pipe_fds[0] < 0) return;
    char bytes[16];
    while (read(pipe_fds[0], bytes, sizeof bytes) > 0) {
    }
}
