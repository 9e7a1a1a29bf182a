// outputs.h: the files a run writes: the screen as a paletted PNG, the text
// console as UTF-8 lines, the state as JSON. Each is written beside its
// target and renamed into place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// Graphics mode: the visual page, 640x350 in the palette's colours, without
// the pointer. Text mode: the console drawn at 640x400 in the text colours.
bool write_shot(const HostScreen& screen, const std::string& path, std::string* error);
// 25 lines of 80 characters, each followed by '\n'.
bool write_text(const HostScreen& screen, const std::string& path, std::string* error);
// The game's state with "time_ms" added.
bool write_dump(const HostScreen& screen, uint32_t time_ms, const std::string& path, std::string* error);

std::string text_console_utf8(const HostScreen& screen);
std::string state_with_time(const HostScreen& screen, uint32_t time_ms);
