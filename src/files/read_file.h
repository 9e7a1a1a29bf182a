// read_file.h: opening the game's own files (QBX.SAV, VORTELAN.PCX) to read
// them whole, by the same rules that replace_file.h writes them with.
//
// - Only a regular file is opened: a pipe, a device or a folder of that name
//   gives nullptr, checked on the file once open, and the open never waits
//   for a pipe's writer, so nothing swapped in meanwhile can hang start-up.
// - A link is followed only when it belongs to the player or to the owner of
//   the folder it stands in (POSIX), as for a save.
// - While the stream is open it holds a shared lock, so a game writing the
//   same file in place at that moment is waited for (briefly) instead of
//   being read half old, half new.
#pragma once

#include <cstdio>
#include <string>

std::FILE* open_to_read(const std::string& path);
