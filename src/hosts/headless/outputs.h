// outputs.h: the files a run writes beside its picture (raw_shot.h): the text
// console as UTF-8 lines, the state as JSON. Each is written beside its
// target and renamed into place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// 25 lines of 80 characters, each followed by '\n'.
bool write_text(const HostScreen& screen, const std::string& path, std::string* error);
// The game's state with "time_ms" added.
bool write_dump(const HostScreen& screen, uint32_t time_ms, const std::string& path, std::string* error);

std::string text_console_utf8(const HostScreen& screen);
