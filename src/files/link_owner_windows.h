// link_owner_windows.h: which of Windows' links the game follows. Any user
// may make a junction (a mount point) in a folder others may add to, aimed
// at another user's folder, and an administrator a symbolic link; so a
// link or junction is followed only when its owner is the player (the
// process token's user), the Administrators group or the system. Other
// reparse points (a synced folder's cloud placeholders, deduplicated files)
// are no links and count as what they hold.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The rule itself: whether a reparse tag is a link (a symbolic link or a
// junction), and whether an owner is one whose links are followed.
bool is_link_tag(DWORD tag);
bool trusted_link_owner(PSID owner);

// Names weighed and held open meanwhile, so that none of them can be renamed,
// removed or swapped for a link until the names are let go (at the end of
// the holder's life).
class HeldNames {
public:
    HeldNames() = default;
    ~HeldNames();
    HeldNames(const HeldNames&) = delete;
    HeldNames& operator=(const HeldNames&) = delete;
    void add(HANDLE entry) { entries_.push_back(entry); }

private:
    std::vector<HANDLE> entries_;
};

// Whether the entry of this name itself (never followed) may be followed:
// true for anything but another's link or junction, and for a name that is
// not there (the open that follows says so). False with errno EACCES, as
// POSIX's rule refuses a stranger's link; also for an entry that cannot be
// looked at. The entry is held in `held` when it is given.
bool may_follow(const std::wstring& name, HeldNames* held = nullptr);

// The same for every name of a path from its root (C:\, \\server\share\),
// as the system will resolve them, each held in `held`.
bool may_follow_every_name(const std::wstring& path, HeldNames* held);
