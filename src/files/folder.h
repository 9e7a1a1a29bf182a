// folder.h: folders, entered, made and looked into by the same rules as the
// files in them (held_path.h on POSIX): `--dir`, a replay's own folder, a
// recording's table and picture put into it. Nothing else in the program
// turns a name into a folder.
#pragma once

#include <string>

// Makes path the current folder, looked up one name at a time: a link on
// the way is followed only when it is the user's or root's (POSIX), a link
// or junction only when it is the user's, an administrator's or the
// system's (Windows). False with errno.
bool enter_folder(const std::string& path);

// The current folder, absolute, in UTF-8. Where the system cannot name it
// (POSIX: past PATH_MAX, under a folder closed to reading), the name it was
// last entered by; "" when there is none.
std::string current_folder();
// path taken from the current folder (as it is when absolute or empty).
std::string absolute_path(const std::string& path);

// A new folder only the user may enter, under the system's temporary one,
// its name starting with `prefix`. False with *error in words.
bool make_own_folder(const std::string& prefix, std::string* path, std::string* error);
// A folder this program made, with everything in it; a link in it is
// removed, never followed.
void remove_own_folder(const std::string& path);
// A folder of that name in the current one, made if it is not there (the
// browser's own storage).
bool make_folder(const std::string& name);

// Whether the current folder has any entry of this name (with ignoring_case,
// of any case): a file, a link even to nothing, a pipe, a folder.
bool name_taken(const std::string& name, bool ignoring_case);

// What tells a file's changes apart (when it is there): the time it was
// last written, its size and its inode. A link is not followed.
struct FileStamp {
    bool exists = false;
    long long written_ns = 0, size = 0, inode = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp file_stamp(const std::string& name);

// `name` made new in the current folder, holding `bytes`: never over
// anything already there, never through a link. False with errno.
bool create_new_file(const std::string& name, const std::string& bytes);
