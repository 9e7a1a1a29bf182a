// link_owner_windows.cpp: the owner of a link or junction weighed against
// the player's own user (see link_owner_windows.h).
#include "files/link_owner_windows.h"

#include <aclapi.h>

#include <cerrno>

namespace {

bool is_players_user(PSID owner) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size ? size : 1);
    const bool mine = GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
                      EqualSid(owner, reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
    CloseHandle(token);
    return mine;
}

// The entry itself, never what it points to; others may go on reading and
// writing it, but not rename or remove it while it is open (a handle that
// may read its data takes part in sharing; one that may read only its
// attributes does not).
HANDLE open_itself(const std::wstring& name, DWORD access) {
    return CreateFileW(name.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool owner_trusted(HANDLE entry) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const bool trusted = GetSecurityInfo(entry, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                                         nullptr, &descriptor) == ERROR_SUCCESS &&
                         trusted_link_owner(owner);
    if (descriptor) LocalFree(descriptor);
    return trusted;
}

}  // namespace

bool is_link_tag(DWORD tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

bool trusted_link_owner(PSID owner) {
    return owner != nullptr && IsValidSid(owner) &&
           (IsWellKnownSid(owner, WinLocalSystemSid) || IsWellKnownSid(owner, WinBuiltinAdministratorsSid) ||
            is_players_user(owner));
}

HeldNames::~HeldNames() {
    for (const HANDLE entry : entries_) CloseHandle(entry);
}

bool may_follow(const std::wstring& name, HeldNames* held) {
    // Held by a handle that may read it (a folder: list it) where the player
    // may; an entry whose owner may not be read is weighed by its kind alone.
    HANDLE entry = INVALID_HANDLE_VALUE;
    const DWORD tries[] = {FILE_READ_DATA | READ_CONTROL | FILE_READ_ATTRIBUTES, READ_CONTROL | FILE_READ_ATTRIBUTES,
                           FILE_READ_ATTRIBUTES};
    for (const DWORD access : tries) {
        entry = open_itself(name, access);
        // A file another program holds unshared is weighed unheld, and then
        // waited for by the open that follows.
        if (entry != INVALID_HANDLE_VALUE ||
            (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION))
            break;
    }
    if (entry == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
        errno = EACCES;
        return false;
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    const bool allowed =
        GetFileInformationByHandleEx(entry, FileAttributeTagInfo, &tag, sizeof tag) &&
        (!(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !is_link_tag(tag.ReparseTag) || owner_trusted(entry));
    if (allowed && held)
        held->add(entry);
    else
        CloseHandle(entry);
    if (!allowed) errno = EACCES;
    return allowed;
}

bool may_follow_every_name(const std::wstring& path, HeldNames* held) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return true;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
    // Past the root ("C:\", "\\server\share\"), each name in turn.
    size_t at = full.rfind(L"\\\\", 0) == 0 ? full.find(L'\\', full.find(L'\\', 2) + 1) : full.find(L'\\');
    while (at != std::wstring::npos && at + 1 < full.size()) {
        const size_t next = full.find(L'\\', at + 1);
        if (!may_follow(full.substr(0, next), held)) return false;
        at = next;
    }
    return true;
}
