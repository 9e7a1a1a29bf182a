// held_path.h (POSIX): a path looked up one name at a time, each folder held
// open on the way, so that what was checked is what gets used: no link or
// folder swapped in afterwards can send a read or a write elsewhere.
//
// A link is followed only when it belongs to the user or to root (whatever
// the system's own setting says): anyone else who may add names to a folder
// on the way, its owner included, could point it at any file of the user's.
#pragma once

#include <sys/stat.h>

#include <string>

#include "files/descriptor.h"

struct HeldPath {
    Descriptor folder;          // the folder the last name stands in
    std::string name;           // the last name, never a link
    bool exists = false;        // the name is there; `info` says what it is
    bool through_link = false;  // the last name was reached through a link
    struct stat info {};
};

inline constexpr int kMaxLinks = 40;  // as many as the kernel follows in one path

// False with errno: EACCES for a link of someone else's, ELOOP past
// kMaxLinks links, ENOENT or ENOTDIR for a folder on the way that is not
// there, or the system's word.
bool hold_path(const std::string& path, HeldPath* held);

// The folder a whole path names, every name of it looked up as above. The
// descriptor needs no permission to read the folder (O_PATH), only to pass.
bool hold_folder(const std::string& path, Descriptor* folder);
