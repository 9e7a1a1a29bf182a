// shots.h: pictures of the screen. PrintScreen writes two into the current
// directory (the game's): the screen as the window shows it, at 4:3, and the
// raw picture in the palette's colours, as quibbex-script's --shot writes it.
#pragma once

#include <string>

#include "hosts/common/picture/picture.h"
#include "hosts/common/png/raw_shot.h"
#include "platform/host.h"

inline constexpr int kShotWidth = 1280;   // the 4:3 picture
inline constexpr int kShotHeight = 960;


bool write_rgb_png(const std::string& path, const ScreenImage& picture, std::string* error);

// Writes quibbex-YYYYMMDD-HHMMSS.png (4:3) and ...-raw.png beside it in
// folder ("": the current one), never over an existing file. *written gets
// the names.
bool take_screenshots(const HostScreen& screen, const std::string& folder, std::string* written, std::string* error);
