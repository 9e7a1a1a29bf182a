// link_owner_test.cpp: Windows' rule of links (files/link_owner_windows.h),
// cross-built into the unit tests and run under wine: whose links and
// junctions are followed, which reparse points count as links, and real
// entries on the disk, a junction among them where the system makes one.
#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <cerrno>
#include <string>
#include <vector>

#include "files/link_owner_windows.h"

namespace {

struct Sid {
    explicit Sid(const wchar_t* text) { ConvertStringSidToSidW(text, &sid); }
    ~Sid() { LocalFree(sid); }
    PSID sid = nullptr;
};

std::vector<unsigned char> players_user() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    return buffer;
}

TEST(LinkOwner, OnlyThePlayersTheAdministratorsAndTheSystemsLinksAreFollowed) {
    std::vector<unsigned char> player = players_user();
    EXPECT_TRUE(trusted_link_owner(reinterpret_cast<TOKEN_USER*>(player.data())->User.Sid)) << "the player";
    struct Case {
        const wchar_t* sid;
        bool followed;
    };
    const Case cases[] = {
        {L"S-1-5-18", true},              // the system
        {L"S-1-5-32-544", true},          // Administrators
        {L"S-1-5-21-1-2-3-1001", false},  // another user
        {L"S-1-5-32-545", false},         // Users: anyone
        {L"S-1-1-0", false},              // Everyone
    };
    for (const Case& c : cases) {
        const Sid owner(c.sid);
        ASSERT_NE(owner.sid, nullptr);
        EXPECT_EQ(trusted_link_owner(owner.sid), c.followed) << std::string(c.sid, c.sid + wcslen(c.sid));
    }
    EXPECT_FALSE(trusted_link_owner(nullptr));
}

// Symbolic links and junctions are links; a synced folder's placeholders,
// deduplicated files and other reparse points are what they hold.
TEST(LinkOwner, OnlySymbolicLinksAndJunctionsAreLinks) {
    EXPECT_TRUE(is_link_tag(IO_REPARSE_TAG_SYMLINK));
    EXPECT_TRUE(is_link_tag(IO_REPARSE_TAG_MOUNT_POINT));
    for (const DWORD tag :
         {DWORD{0x9000001A} /* cloud files */, DWORD{0x9000101A} /* cloud files, pinned */,
          DWORD{0x80000013} /* deduplicated */, DWORD{0x8000001B} /* app execution alias */, DWORD{0}})
        EXPECT_FALSE(is_link_tag(tag)) << std::hex << tag;
}

// Plain entries are followed, and a name that is not there is left to the
// open that follows. A junction of the player's is followed; given to
// another user it is not, where the system lets a junction be made and
// given away (wine 8 does neither: those cases are skipped, and say so).
TEST(LinkOwner, EntriesOnTheDisk) {
    wchar_t temporary[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temporary), 0u);
    const std::wstring root = std::wstring(temporary) + L"qbx-link-owner-" + std::to_wstring(GetCurrentProcessId()) +
                              L"-" + std::to_wstring(GetTickCount64());
    ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
    const std::wstring folder = root + L"\\game", file = folder + L"\\QBX.SAV", junction = root + L"\\y";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    const HANDLE made =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    CloseHandle(made);
    EXPECT_TRUE(may_follow(folder));
    EXPECT_TRUE(may_follow(file));
    EXPECT_TRUE(may_follow(root + L"\\nothing"));
    {
        // A name weighed is held until let go: QBX.SAV cannot be swapped
        // meanwhile.
        HeldNames held;
        EXPECT_TRUE(may_follow_every_name(folder + L"\\", &held));
        EXPECT_TRUE(may_follow_every_name(file, &held));
        EXPECT_FALSE(MoveFileW(file.c_str(), (folder + L"\\moved").c_str())) << "held: not renamed meanwhile";
    }
    EXPECT_TRUE(MoveFileW(file.c_str(), (folder + L"\\moved").c_str())) << "let go";
    EXPECT_TRUE(MoveFileW((folder + L"\\moved").c_str(), file.c_str()));

    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring tool = program;
    tool = tool.substr(0, tool.rfind(L'\\') + 1) + L"junction.exe";
    const auto run = [&](const std::wstring& arguments) {
        std::wstring line = L"\"" + tool + L"\" " + arguments;
        STARTUPINFOW start{};
        start.cb = sizeof start;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(tool.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process))
            return DWORD{99};
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 99;
        GetExitCodeProcess(process.hProcess, &status);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        return status;
    };
    if (run(L"make \"" + junction + L"\" \"" + folder + L"\"") != 0) {
        std::printf("[  SKIPPED ] this system makes no junction: the player's and a stranger's are not tried\n");
    } else {
        EXPECT_TRUE(may_follow(junction)) << "the player's own junction";
        HeldNames held;
        EXPECT_TRUE(may_follow_every_name(junction + L"\\QBX.SAV", &held));
        if (run(L"owner \"" + junction + L"\" S-1-5-21-1-2-3-1001") != 0) {
            std::printf("[  SKIPPED ] this system gives no file another owner: a stranger's junction is not tried\n");
        } else {
            errno = 0;
            EXPECT_FALSE(may_follow(junction)) << "a stranger's junction";
            EXPECT_EQ(errno, EACCES);
            HeldNames refused;
            EXPECT_FALSE(may_follow_every_name(junction + L"\\QBX.SAV", &refused));
            EXPECT_TRUE(may_follow(folder)) << "the folder it points to, reached by its own name";
        }
        RemoveDirectoryW(junction.c_str());
    }
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(root.c_str());
}

}  // namespace
