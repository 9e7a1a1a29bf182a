// dos_name.h: a DOS file name looked up in a folder of a system that tells
// cases apart. On DOS "qbx.sav" and "QBX.SAV" are one file, and tables and
// pictures copied from old disks often come in lower case.
#pragma once

#include <string>

// The name to open for `name` in the current folder: `name` itself when a
// file (or a link to one) of that exact name exists; else the one file whose
// name matches it ignoring the case of A to Z; else (none, or two or more
// that match) `name`. A folder or a pipe of any of these names is passed by.
std::string find_dos_name(const std::string& name);

// Whether two names are one on DOS: the same but for the case of A to Z.
bool same_dos_name(const std::string& a, const std::string& b);
