// open_file.h: opening the game's files to read them whole (QBX.SAV,
// VORTELAN.PCX), the hosts' streams (a recording, a timing log) to write
// them as they go, and the hosts' outputs (a picture, a text, a state) to
// replace them whole, by the same rules that replace_file.h writes with.
//
// - Only a regular file is opened: a pipe, a device or a folder of that name
//   gives nullptr, checked on the file once open, and the open never waits
//   for a pipe's other end, so nothing swapped in meanwhile can hang the game.
// - A link is followed only when it belongs to the user or to root
//   (POSIX), a link or junction only when it is the user's, an
//   administrator's or the system's (Windows), and a file is never made
//   through a link.
// - While a stream opened to read is open it holds a shared lock, so a game
//   writing the same file in place at that moment is waited for (briefly)
//   instead of being read half old, half new. A lock still held by another
//   program past the wait fails the open with EBUSY: nothing is read.
// - A host's output is the player's own: an existing file of another user's
//   is never written (EACCES, POSIX), even one the player may write. It
//   would stay theirs, and they could change it while it is being written.
//   (The best times are another matter: another copy of the game, run by
//   another user, may have saved the table; see kept_file.h.)
#pragma once

#include <cstdio>
#include <string>

#include "files/replace_file.h"

std::FILE* open_to_read(const std::string& path);

// The first `most` bytes of a file opened as open_to_read does (a script,
// a recording, the table for a recording's header); false with errno.
bool read_file_start(const std::string& path, size_t most, std::string* bytes);

// Made or emptied, as fopen's "w" does; nullptr (errno says why) where the
// rules forbid it. A file of more than one name is never emptied (EMLINK):
// another of its names may be a file of the user's.
std::FILE* open_to_write(const std::string& path);

// An output put in path's place whole, by the rules of replace_file.h and
// the owner's rule above.
ReplaceResult replace_output(const std::string& path, const FileWriter& write);
