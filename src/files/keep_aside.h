// keep_aside.h: a table the game would not load, kept under a name of its
// own beside it before a save replaces it, so that none of its bytes is lost
// (it may be a table of another version, or a damaged disk's). The names are
// DOS names a player can rename back: QBXBAD01.SAV, QBXBAD02.SAV and so on to
// QBXBAD99.SAV, the first that no entry of the folder has in any case (on
// DOS names match whatever their case, and so does QBX.SAV's look-up, which
// none of them matches). The file is renamed, never copied, and never over
// anything: a name taken meanwhile is passed by.
#pragma once

#include <string>

inline constexpr int kAsideNames = 99;

// "QBXBAD01.SAV" for 1, up to "QBXBAD99.SAV".
std::string aside_name(int number);

#ifdef _WIN32
// Renames the file at `path` to the first free name beside it. 0 and the name
// in *kept, or the errno: EEXIST when every name is taken, EBUSY when another
// program holds the file, or another.
int keep_aside(const std::string& path, std::string* kept);
#else
#include <sys/stat.h>

// Gives `name` of the folder `folder` (a descriptor) the first free name in
// that folder: as a second name (as_link), which leaves the first in place
// for a replacement to take, or by a rename. 0 and the name in *kept, or the
// errno: EEXIST when every name is taken, or the system's word (a file
// system without links says EPERM or ENOTSUP).
int keep_aside(int folder, const std::string& name, bool as_link, std::string* kept);
// Removes the second name again, when it is still `file`'s.
void drop_aside(int folder, const std::string& kept, const struct stat& file);
#endif
