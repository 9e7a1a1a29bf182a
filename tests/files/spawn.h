// spawn.h: a program run as root or as another user (setpriv), in a folder
// of the test's choosing, its status and output read back.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

struct Spawned {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string out, err;
};

// `uid` 0 runs the program as the test does; any other as that user and
// group, with no other groups.
inline Spawned spawn_as(uid_t uid, const std::string& cwd, std::vector<std::string> args) {
    if (uid != 0) {
        const std::string id = std::to_string(uid);
        args.insert(args.begin(), {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
    }
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (chdir(cwd.c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Spawned result;
    // Both pipes read as the program writes; its outputs here are short.
    char buffer[4096];
    for (int fd : {out[0], err[0]}) {
        std::string& into = fd == out[0] ? result.out : result.err;
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) into.append(buffer, static_cast<size_t>(n));
        close(fd);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// A shell command run as `uid` in `cwd`; its status.
inline int shell_as(uid_t uid, const std::string& cwd, const std::string& command) {
    return spawn_as(uid, cwd, {"sh", "-c", command}).status;
}
