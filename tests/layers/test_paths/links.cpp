// links.cpp: made to test check_test_paths.cmake, never built. Each line
// marked "fault" aims a link, a swap or a comparison at a file of the
// system, and must be named; every other line must not be.
#error "a fixture of the test paths check, never to be built"
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void planted(const fs::path& d) {
    fs::create_symlink("/etc/passwd", d / "QBX.SAV");  // fault
    fs::create_hard_link("/etc/shadow", d / "QBX.SAV");  // fault
    fs::create_symlink(  // a call wrapped over lines
        "/root/.bashrc", d / "QBX.SAV");  // fault
    std::system("setpriv --reuid=65534 -- ln -s /home/ann/.ssh/authorized_keys QBX.SAV");  // fault
    std::system("ln ~/.profile QBX.SAV");  // fault
    symlink("/usr/bin/env", "QBX.SAV");  // fault
    rename("/var/lib/dpkg/status", "QBX.SAV");  // fault
    fs::create_symlink("/dev/null", d / "QBX.SAV");  // fault
    const std::string passwd = read_file("/etc/passwd");  // fault
    EXPECT_EQ(file_bytes("/etc/group"), passwd);  // fault
    std::ofstream("/proc/sys/fs/protected_regular") << "0\n";  // fault
    std::ofstream out("/proc/sys/fs/protected_symlinks");  // fault
    fs::create_symlink(fs::path(std::getenv("HOME")) / ".ssh", d / "y");  // fault
    std::system(("cat " + std::string(std::getenv("HOME")) +  // fault
                 "/.ssh/id_rsa").c_str());
}

// Nothing of the system is reached here.
void fine(const fs::path& d) {
    fs::create_symlink("../victim.conf", d / "QBX.SAV");
    fs::create_symlink(d / "home" / ".ssh" / "authorized_keys", d / "QBX.SAV");
    fs::create_symlink("../etc/passwd", d / "QBX.SAV");  // climbs only from the test's own folder
    // A comment may say it: never ln -s /etc/passwd, never read /etc/shadow.
    fs::create_symlink(d / "decoy", d / "QBX.SAV");  // not /etc/passwd: a decoy
    spawn({"prog"}, "/dev/null");
    const char* kSymlinks = "/proc/sys/fs/protected_symlinks";
    const std::string name = game_folder_name("/home/ann", "BASE/home/ann");
}
