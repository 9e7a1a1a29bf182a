// raw_shot.h: the screen as a paletted PNG, as quibbex-script's --shot and
// PrintScreen's raw picture write it.
#pragma once

#include <string>

#include "platform/host.h"

// Graphics mode: the visual page, 640x350 page indices with the palette,
// without the pointer. Text mode: the 640x400 text console in the text
// colours. Written beside the target and renamed into place.
bool write_raw_shot(const HostScreen& screen, const std::string& path, std::string* error);
