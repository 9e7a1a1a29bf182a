// hi_score_test.cpp: QBX.SAV byte for byte, what Load accepts and rejects, and
// that a failed save never costs the file already on disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/inspect.h"
#include "scores/hi_score.h"
#include "scores/table_save.h"
#include "support/file_bytes.h"
#include "support/save_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t kFileBytes = 458;
constexpr size_t kTable = 4;  // offset of the table image in the file

// A file larger than the game ever writes stops the read and fails the test.
Bytes read_bytes(const fs::path& path) {
    const std::string bytes = read_file_bytes(path.string(), 64 * 1024);
    return Bytes(bytes.begin(), bytes.end());
}

void write_bytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes table_bytes() {
    const auto* p = reinterpret_cast<const unsigned char*>(hi_score);
    return Bytes(p, p + sizeof hi_score);
}

// Columns from 0 here, as the table in memory counts them.
size_t time_at(int place, int column) { return sav_time_offset(place, column + 1); }
size_t name_at(int place, int column) { return sav_name_offset(place, column + 1); }

// A valid file with distinct times and names, built by hand rather than by
// Save, so that Load is checked against the format and not against itself.
Bytes valid_file() {
    Bytes file(kFileBytes, 0);
    std::memcpy(file.data(), "Q&X", 3);
    file[3] = 2;
    for (int place = 1; place <= 8; ++place)
        for (int column = 0; column < 3; ++column) {
            put_le16(file, time_at(place, column), static_cast<int16_t>(100 * place + 7 * column));
            const std::string name = "P" + std::to_string(place) + "C" + std::to_string(column);
            std::memcpy(&file[name_at(place, column)], name.c_str(), name.size() + 1);
        }
    for (size_t at = kTable + 8 * 45; at < kTable + 450; ++at) file[at] = static_cast<unsigned char>(at);
    sav_seal(file);
    return file;
}

#ifndef _WIN32
// What `act` returns for a player who is not root, who cannot read what the
// permissions forbid (root reads anything). As root it runs in a child that
// drops to the unprivileged user first, as setpriv --reuid=65534
// --regid=65534 --clear-groups does; -1 when that fails.
int as_unprivileged_user(const fs::path& dir, int (*act)()) {
    if (geteuid() != 0) return act();
    fs::permissions(dir, fs::perms::owner_all | fs::perms::others_all);  // the user may enter and write
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            _exit(100);
        _exit(act());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 100)
        return -1;
    return WEXITSTATUS(status);
}

int load_as_unprivileged_user(const fs::path& dir) { return as_unprivileged_user(dir, [] { return int{Load()}; }); }
#endif

// Each test runs in a fresh directory of its own, as the game's current one.
class SaveFile : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = fs::current_path();
        dir_ = make_temp_dir("qbx-hi-score");
        fs::current_path(dir_);
        Load();  // the folder a save writes in is the one the load looked in
        std::memset(hi_score, 0, sizeof hi_score);
    }
    void TearDown() override {
        fs::current_path(home_);
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }
    fs::path home_, dir_;
};

TEST_F(SaveFile, EmptyTableIsWrittenByteForByte) {
    reset_empty_table();
    Save();

    Bytes expected(kFileBytes, 0);
    std::memcpy(expected.data(), "Q&X", 3);
    expected[3] = 2;
    for (int place = 1; place <= 8; ++place)
        for (int column = 0; column < 3; ++column) put_le16(expected, time_at(place, column), 9999);
    const unsigned char sum[4] = {0x68, 0xA9, 0x03, 0x00};
    std::memcpy(&expected[454], sum, 4);

    EXPECT_EQ(read_bytes("QBX.SAV"), expected);
    EXPECT_FALSE(fs::exists("QBX.SAV.new"));
}

TEST_F(SaveFile, LoadTakesTheImageAndSaveGivesItBack) {
    const Bytes file = valid_file();
    write_bytes("QBX.SAV", file);
    ASSERT_EQ(Load(), 0);
    EXPECT_STREQ(hi_score[2].name[1], "P3C1");
    EXPECT_EQ(int16_t{hi_score[2].time[1]}, 307);
    EXPECT_EQ(table_bytes(), Bytes(file.begin() + kTable, file.begin() + kTable + 450));

    fs::remove("QBX.SAV");
    Save();
    EXPECT_EQ(read_bytes("QBX.SAV"), file);
}

// What a file may differ in and still load, and what makes it invalid: Load
// on the file and save_file_problem on its bytes (the browser page's check)
// give the same verdict.
TEST_F(SaveFile, LoadAcceptsAndRejects) {
    struct Case {
        const char* what;
        void (*change)(Bytes&);
        int16_t problem;
    };
    const Case cases[] = {
        {"as written", [](Bytes&) {}, kSaveLoads},
        {"bytes after the checksum", [](Bytes& f) { f.insert(f.end(), {'Q', '&', 'X', 2, 9}); }, kSaveLoads},
        {"a name changed", [](Bytes& f) { f[name_at(5, 2)] = 'Z'; }, kSaveLoads},
        {"a byte of place 9 changed", [](Bytes& f) { f[kTable + 8 * 45 + 40] ^= 0xFF; }, kSaveLoads},
        {"a byte of place 10 changed", [](Bytes& f) { f[kTable + 9 * 45 + 44] ^= 0xFF; }, kSaveLoads},
        {"empty", [](Bytes& f) { f.clear(); }, kSaveNotBestTimes},
        {"the magic only", [](Bytes& f) { f.resize(3); }, kSaveTooShort},
        {"header only", [](Bytes& f) { f.resize(4); }, kSaveTooShort},
        {"one byte short", [](Bytes& f) { f.pop_back(); }, kSaveTooShort},
        {"table cut short", [](Bytes& f) { f.resize(200); }, kSaveTooShort},
        {"line feed as third magic byte", [](Bytes& f) { f[2] = '\n'; }, kSaveNotBestTimes},
        {"line feed as second magic byte", [](Bytes& f) { f[1] = '\n'; }, kSaveNotBestTimes},
        {"NUL as second magic byte", [](Bytes& f) { f[1] = 0; }, kSaveNotBestTimes},
        {"magic in lower case", [](Bytes& f) { f[0] = 'q'; }, kSaveNotBestTimes},
        {"version 1", [](Bytes& f) { f[3] = 1; }, kSaveOtherVersion},
        {"version 3", [](Bytes& f) { f[3] = 3; }, kSaveOtherVersion},
        {"version 3, cut short", [](Bytes& f) { f[3] = 3; f.resize(10); }, kSaveOtherVersion},
        {"one time one more", [](Bytes& f) { f[time_at(4, 1)] += 1; }, kSaveWrongChecksum},
        {"place 8 Tri 7 time changed", [](Bytes& f) { f[time_at(8, 2) + 1] ^= 0x40; }, kSaveWrongChecksum},
        {"checksum one less", [](Bytes& f) { f[454] -= 1; }, kSaveWrongChecksum},
        {"checksum high byte", [](Bytes& f) { f[457] = 0x80; }, kSaveWrongChecksum},
    };
    for (const Case& c : cases) {
        Bytes file = valid_file();
        c.change(file);
        write_bytes("QBX.SAV", file);
        EXPECT_EQ(Load(), c.problem == kSaveLoads ? 0 : 1) << c.what;
        EXPECT_EQ(save_file_problem(file.data(), file.size()), c.problem) << c.what;
    }
}

// Negative times count as signed 16-bit values in the sum.
TEST_F(SaveFile, ChecksumSignExtendsTheTimes) {
    Bytes file = valid_file();
    put_le16(file, time_at(1, 0), -5);
    sav_seal(file);
    write_bytes("QBX.SAV", file);
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(int16_t{hi_score[0].time[0]}, -5);
}

TEST_F(SaveFile, FilesThatCannotBeReadAreRejected) {
    EXPECT_EQ(Load(), 1) << "missing";

    fs::create_directory("QBX.SAV");
    EXPECT_EQ(Load(), 1) << "a directory";
    fs::remove("QBX.SAV");

#ifdef _WIN32
    // Held open by another program that shares it with no one.
    write_bytes("QBX.SAV", valid_file());
    const HANDLE held = CreateFileW(L"QBX.SAV", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Load(), 1) << "locked";
    CloseHandle(held);
    fs::remove("QBX.SAV");
#else
    fs::create_symlink("nowhere/QBX.SAV", "QBX.SAV");
    EXPECT_EQ(Load(), 1) << "a dangling link";
    fs::remove("QBX.SAV");

    // A pipe would block the reader; this one holds a whole valid file, so
    // that a reader who takes it gets through and the test cannot hang.
    ASSERT_EQ(mkfifo("QBX.SAV", 0600), 0);
    const int pipe = open("QBX.SAV", O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    const Bytes file = valid_file();
    ASSERT_EQ(write(pipe, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    EXPECT_EQ(Load(), 1) << "a pipe";
    close(pipe);
    fs::remove("QBX.SAV");

    write_bytes("QBX.SAV", valid_file());
    fs::permissions("QBX.SAV", fs::perms::none);
    EXPECT_EQ(load_as_unprivileged_user(dir_), 1) << "unreadable";
#endif
    EXPECT_EQ(table_bytes(), Bytes(450, 0)) << "nothing was read into the table";
}

// The rejected file's bytes are already in the table; start-up then empties
// places 1 to 8 only, and the next save writes places 9 and 10 as read.
TEST_F(SaveFile, SparePlacesKeepWhatAFailedLoadRead) {
    Bytes file = valid_file();
    file[time_at(1, 0)] ^= 1;
    write_bytes("QBX.SAV", file);
    ASSERT_EQ(Load(), 1);
    reset_empty_table();

    for (int place = 0; place < 8; ++place)
        for (int column = 0; column < 3; ++column) {
            EXPECT_STREQ(hi_score[place].name[column], "");
            EXPECT_EQ(int16_t{hi_score[place].time[column]}, 9999);
        }
    const Bytes spare(file.begin() + kTable + 8 * 45, file.begin() + kTable + 450);
    const Bytes table = table_bytes();
    EXPECT_EQ(Bytes(table.begin() + 8 * 45, table.end()), spare);

    Save();
    const Bytes saved = read_bytes("QBX.SAV");
    ASSERT_EQ(saved.size(), kFileBytes);
    EXPECT_EQ(Bytes(saved.begin() + kTable + 8 * 45, saved.begin() + kTable + 450), spare);
    EXPECT_EQ(Load(), 0);
}

// A name without its terminator would run into the next field, or past the
// table, wherever it is printed or copied; it is cut at 12 characters.
TEST_F(SaveFile, UnterminatedNamesAreCutAtTwelveCharacters) {
    Bytes file = valid_file();
    std::memset(&file[name_at(8, 2)], 'W', 13);
    std::memset(&file[kTable + 9 * 45], 'S', 13);  // spare: nobody prints it
    write_bytes("QBX.SAV", file);
    ASSERT_EQ(Load(), 0);
    EXPECT_STREQ(hi_score[7].name[2], "WWWWWWWWWWWW");
    EXPECT_EQ(int16_t{hi_score[7].time[2]}, 814);
    EXPECT_EQ(std::string(hi_score[9].name[0], 13), std::string(13, 'S'));
}

TEST_F(SaveFile, SaveReplacesTheOldFileWhole) {
    write_bytes("QBX.SAV", Bytes(600, 0xEE));
    reset_empty_table();
    hi_score[0].time[2] = 42;
    Save();
    const Bytes saved = read_bytes("QBX.SAV");
    ASSERT_EQ(saved.size(), kFileBytes) << "nothing of the longer old file is left";
    EXPECT_EQ(saved[time_at(1, 2)], 42);
    EXPECT_FALSE(fs::exists("QBX.SAV.new"));
}

// An old file that is a directory; the other ways a save can fail are in
// tests/files/save_table_test.cpp.
TEST_F(SaveFile, FailedSaveLeavesTheDiskAsItWas) {
    hi_score[0].time[0] = 1;
    fs::create_directory("QBX.SAV");
    Save();
    EXPECT_TRUE(fs::is_directory("QBX.SAV")) << "cannot replace the old file";
    EXPECT_FALSE(fs::exists("QBX.SAV.new"));

    EXPECT_EQ(int16_t{hi_score[0].time[0]}, 1) << "the table lives on in memory";
}

TEST_F(SaveFile, StateDumpListsNamesAndTimesByPlace) {
    reset_empty_table();
    std::strcpy(hi_score[0].name[1], "Ann");
    hi_score[0].time[1] = 507;
    std::memset(hi_score[9].name[2], 'x', 13);  // no terminator: still one field
    const std::string json = inspect_json();
    EXPECT_NE(json.find("\"hi_score\":[{\"names\":[\"\",\"Ann\",\"\"],\"times\":[9999,507,9999]}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"names\":[\"\",\"\",\"xxxxxxxxxxxxx\"],\"times\":[0,0,0]}]"), std::string::npos)
        << json;
}

// A table that is there but cannot be read is not a damaged one: the run
// starts empty, as the game does, but never writes over what it could not read.
TEST_F(SaveFile, ATableThatCouldNotBeReadIsNeverWrittenOver) {
    const Bytes file = valid_file();
    write_bytes("QBX.SAV", file);
#ifdef _WIN32
    // Held by another program past the load's patience, then let go: the
    // save reads it again under its lock and keeps what it holds.
    const HANDLE held = CreateFileW(L"QBX.SAV", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ASSERT_EQ(Load(), 1);
    CloseHandle(held);
    reset_empty_table();
    Save();
#else
    // The player's own file, which they may write but not read.
    if (geteuid() == 0) {
        ASSERT_EQ(chown("QBX.SAV", 65534, 65534), 0);
    }
    fs::permissions("QBX.SAV", fs::perms::owner_write);
    ASSERT_EQ(as_unprivileged_user(dir_, [] {
                  if (Load() != 1) return 2;
                  reset_empty_table();
                  Save();
                  return table_save_problem() ? 1 : 0;
              }),
              1)
        << "loaded nothing, and the save said it kept nothing";
#endif
    EXPECT_EQ(read_bytes("QBX.SAV"), file);
    std::error_code ignored;
    fs::permissions("QBX.SAV", fs::perms::owner_all, ignored);
    ASSERT_EQ(Load(), 0) << "readable again: the next run takes it and saves over it";
    Save();
    EXPECT_EQ(table_save_problem(), nullptr);
}

}  // namespace
