// lock_holder.h: lock_holder (lock_holder.cpp) run as another user, holding
// a file's lock until the test lets go, and what it read of its file then.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

class LockHolder {
public:
    // `uid` 0 holds as root; any other as that user and group (setpriv).
    // held() says whether the lock was taken.
    LockHolder(uid_t uid, const std::string& file, bool reader) {
        std::vector<std::string> args;
        if (uid != 0) {
            const std::string id = std::to_string(uid);
            args = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
        }
        args.insert(args.end(), {QBX_LOCK_HOLDER, file, reader ? "read" : "write"});
        int in[2], out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
        std::string said;
        char c;
        while (said.size() < 5 && read(from_, &c, 1) == 1) said += c;
        held_ = said == "held\n";
    }
    ~LockHolder() {
        let_go();
        if (pid_ > 0) kill(pid_, SIGKILL);
        reap();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool held() const { return held_; }
    // Ends the hold; the bytes the holder read of its file at the end.
    std::string let_go() {
        if (to_ < 0) return seen_;
        close(to_);
        to_ = -1;
        char buffer[4096];
        for (ssize_t n; (n = read(from_, buffer, sizeof buffer)) > 0;) seen_.append(buffer, static_cast<size_t>(n));
        close(from_);
        reap();
        return seen_;
    }

private:
    void reap() {
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
    bool held_ = false;
    std::string seen_;
};
