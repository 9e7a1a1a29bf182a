// open_file.h: opening the game's files to read them whole (QBX.SAV,
// VORTELAN.PCX), and the hosts' streams (a recording, a timing log) to write
// them as they go, by the same rules that replace_file.h writes with.
//
// - Only a regular file is opened: a pipe, a device or a folder of that name
//   gives nullptr, checked on the file once open, and the open never waits
//   for a pipe's other end, so nothing swapped in meanwhile can hang the game.
// - A link is followed only when it belongs to the user or to root
//   (POSIX), and a file is never made through a link.
// - While a stream opened to read is open it holds a shared lock, so a game
//   writing the same file in place at that moment is waited for (briefly)
//   instead of being read half old, half new. A lock still held by another
//   program past the wait fails the open with EBUSY: nothing is read.
#pragma once

#include <cstdio>
#include <string>

std::FILE* open_to_read(const std::string& path);

// The first `most` bytes of a file opened as open_to_read does (a script,
// a recording, the table for a recording's header); false with errno.
bool read_file_start(const std::string& path, size_t most, std::string* bytes);

// Made or emptied, as fopen's "w" does; nullptr (errno says why) where the
// rules forbid it. A file of more than one name is never emptied (EMLINK):
// another of its names may be a file of the user's.
std::FILE* open_to_write(const std::string& path);
