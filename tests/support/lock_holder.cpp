// lock_holder.cpp: another program holding a file's lock, as a reader or a
// writer would, for as long as a test wants.
//
//   lock_holder FILE read|write
//
// Opens FILE for reading (read) or reading and writing (write), takes its
// shared or exclusive lock over the whole file with fcntl (as lockf does),
// says "held" on standard output, and keeps it until standard input ends.
// Then it writes what it reads of the file through the descriptor it held
// (the file it opened, whatever bears the name by then) and exits.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "read") != 0 && std::strcmp(argv[2], "write") != 0)) {
        std::fprintf(stderr, "usage: lock_holder FILE read|write\n");
        return 2;
    }
    const bool reader = std::strcmp(argv[2], "read") == 0;
    const int fd = open(argv[1], reader ? O_RDONLY : O_RDWR);
    if (fd < 0) {
        std::perror(argv[1]);
        return 2;
    }
    struct flock lock {};
    lock.l_type = reader ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &lock) != 0) {
        std::perror("fcntl");
        return 3;
    }
    std::printf("held\n");
    std::fflush(stdout);
    char buffer[4096];
    while (read(0, buffer, sizeof buffer) > 0) {
    }
    std::string seen;
    for (ssize_t n; (n = pread(fd, buffer, sizeof buffer, static_cast<off_t>(seen.size()))) > 0;)
        seen.append(buffer, static_cast<size_t>(n));
    std::fwrite(seen.data(), 1, seen.size(), stdout);
    return 0;
}
