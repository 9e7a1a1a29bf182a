// junction.cpp: a junction (a mount point) in a folder, and another owner
// for it, as a stranger in a shared folder would make one.
//   junction make NAME TARGET   a new folder NAME, a junction to TARGET (full path)
//   junction owner NAME SID     NAME itself (never followed) given to SID
//   junction show NAME          NAME itself: whether a link, its tag, its owner
// Exit 0 once it is so, 1 when the system would not.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>
#include <winioctl.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The mount point's reparse data, as the system lays it out.
struct MountPoint {
    // The tag, data_length and reserved make an eight-byte header, which data_length itself does
    // not count.
    DWORD tag;
    WORD data_length, reserved;
    // Offsets and lengths are in bytes, not characters; the offsets count from the start of names,
    // and the lengths leave out the closing nulls.
    WORD substitute_at, substitute_length, print_at, print_length;
    WCHAR names[1];
};

// Without FILE_FLAG_OPEN_REPARSE_POINT the open would go through a junction and act on its target;
// without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened at all. The caller closes the
// handle.
HANDLE open_itself(const wchar_t* name, DWORD access) {
    return CreateFileW(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// A junction starts as an ordinary empty folder, so a NAME that already exists ends in 1 with
// nothing changed.
int make(const wchar_t* name, const std::wstring& target) {
    if (!CreateDirectoryW(name, nullptr)) return 1;
    // The system resolves the substitute name, which must be a full path in its own namespace,
    // hence the prefix; the print name is the plain path for display.
    const std::wstring substitute = L"\\??\\" + target;
    const WORD substitute_bytes = static_cast<WORD>(substitute.size() * sizeof(WCHAR));
    const WORD print_bytes = static_cast<WORD>(target.size() * sizeof(WCHAR));
    // Both names lie one after the other, each with a closing null. For C:\a the substitute takes
    // 16 bytes and the print name 8, so the buffer is 16 + 16 + 8 + 4 = 44 bytes, data_length is
    // 36 and print_at is 18. The vector starts zeroed, which supplies the nulls and the reserved
    // field.
    std::vector<unsigned char> buffer(offsetof(MountPoint, names) + substitute_bytes + print_bytes + 2 * sizeof(WCHAR));
    auto* point = reinterpret_cast<MountPoint*>(buffer.data());
    point->tag = IO_REPARSE_TAG_MOUNT_POINT;
    point->data_length = static_cast<WORD>(buffer.size() - 8);
    point->substitute_at = 0;
    point->substitute_length = substitute_bytes;
    point->print_at = static_cast<WORD>(substitute_bytes + sizeof(WCHAR));
    point->print_length = print_bytes;
    std::memcpy(point->names, substitute.c_str(), substitute_bytes);
    std::memcpy(reinterpret_cast<unsigned char*>(point->names) + point->print_at, target.c_str(), print_bytes);
    const HANDLE folder = open_itself(name, GENERIC_WRITE);
    if (folder == INVALID_HANDLE_VALUE) return 1;
    DWORD returned = 0;
    const bool made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                                      nullptr, 0, &returned, nullptr);
    // Read before CloseHandle and RemoveDirectoryW, which may set another error.
    const DWORD error = GetLastError();
    CloseHandle(folder);
    if (!made) {
        // The folder was made above, so a refused mount point does not leave it behind as a plain
        // one.
        RemoveDirectoryW(name);
        std::fprintf(stderr, "junction: no mount point (%lu)\n", error);
    }
    return made ? 0 : 1;
}

int give(const wchar_t* name, const wchar_t* sid) {
    HANDLE token = nullptr;
    // Giving an entry to an arbitrary owner takes the restore privilege, which is off in a token
    // until enabled. A failure here is not reported: SetSecurityInfo below then decides.
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) {
        TOKEN_PRIVILEGES restore{1, {{{0, 0}, SE_PRIVILEGE_ENABLED}}};
        if (LookupPrivilegeValueW(nullptr, L"SeRestorePrivilege", &restore.Privileges[0].Luid))
            AdjustTokenPrivileges(token, FALSE, &restore, 0, nullptr, nullptr);
        CloseHandle(token);
    }
    PSID owner = nullptr;
    if (!ConvertStringSidToSidW(sid, &owner)) return 2;
    // WRITE_OWNER is for the change, READ_CONTROL for reading the owner back.
    const HANDLE entry = open_itself(name, WRITE_OWNER | READ_CONTROL);
    if (entry == INVALID_HANDLE_VALUE) return 1;
    DWORD error = SetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, owner, nullptr, nullptr, nullptr);
    // Read back: the owner must now be the one given.
    PSID now = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (error == ERROR_SUCCESS)
        error = GetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &now, nullptr, nullptr, nullptr,
                                &descriptor);
    // A change reported as successful but not seen in the read-back also counts as failed; the
    // message then shows error 0.
    const bool done = error == ERROR_SUCCESS && now != nullptr && EqualSid(now, owner);
    // The SID in now points into this descriptor, so it is freed only after the comparison and not
    // on its own.
    if (descriptor) LocalFree(descriptor);
    CloseHandle(entry);
    LocalFree(owner);
    if (!done) std::fprintf(stderr, "junction: the owner stays (%lu)\n", error);
    return done ? 0 : 1;
}

int show(const wchar_t* name) {
    const HANDLE entry = open_itself(name, READ_CONTROL | FILE_READ_ATTRIBUTES);
    if (entry == INVALID_HANDLE_VALUE) return 1;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    wchar_t* text = nullptr;
    // Each call runs only if the one before succeeded, so owner is set before it is turned into
    // text. A junction prints as "reparse a0000003" and its owner's SID.
    const bool ok = GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) &&
                    GetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                    nullptr, &descriptor) == ERROR_SUCCESS &&
                    ConvertSidToStringSidW(owner, &text);
    if (ok)
        std::printf("%s %08lx %ls\n", tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT ? "reparse" : "plain",
                    tag.ReparseTag, text);
    if (text) LocalFree(text);
    if (descriptor) LocalFree(descriptor);
    CloseHandle(entry);
    return ok ? 0 : 1;
}

}  // namespace

// argc counts the program's name too, so 4 means a verb and two arguments. Status 2 marks a wrong
// command line, as it does an unreadable SID in give.
int wmain(int argc, wchar_t** argv) {
    if (argc == 4 && std::wstring(argv[1]) == L"make") return make(argv[2], argv[3]);
    if (argc == 4 && std::wstring(argv[1]) == L"owner") return give(argv[2], argv[3]);
    if (argc == 3 && std::wstring(argv[1]) == L"show") return show(argv[2]);
    std::fprintf(stderr, "usage: junction make NAME TARGET | junction owner NAME SID | junction show NAME\n");
    return 2;
}
