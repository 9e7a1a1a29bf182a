// shots.cpp: PNG pictures of the screen.
#include "hosts/common/session/shots.h"

#include <cstdio>
#include <ctime>

#include "files/folder.h"
#include "ground/calendar.h"
#include "hosts/common/base/output_file.h"
#include "hosts/common/png/png_write.h"

// Written beside the target and renamed into place, as every picture is.
bool write_rgb_png(const std::string& path, const ScreenImage& picture, std::string* error) {
    // Five arguments select the overload that takes a size and raw pixels, so this does not call
    // itself.
    return write_rgb_png(path, picture.width, picture.height, picture.pixels.data(), error);
}

bool take_screenshots(const HostScreen& screen, const std::string& folder, std::string* written, std::string* error) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    local_time_of(now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "quibbex-%Y%m%d-%H%M%S", &local);
    const std::string start = folder.empty() ? std::string(stamp) : folder + "/" + stamp;
    std::string base = start;
    // Names are stamped to the second, so two pictures within one second collide. Either name
    // being taken rejects the pair, which keeps both files on one base: if only STAMP-raw.png
    // exists, both become STAMP-2, then STAMP-3.
    for (int n = 2; name_taken(base + ".png", false) || name_taken(base + "-raw.png", false); ++n)
        base = start + "-" + std::to_string(n);

    ScreenImage picture, scaled;
    build_picture(screen, true, false, &picture);
    sharp_scale(picture, kShotWidth, kShotHeight, &scaled);
    if (!write_rgb_png(base + ".png", scaled, error)) return false;
    // *written is set only after both writes succeed; when this one fails, the scaled picture is
    // already on disk.
    if (!write_raw_shot(screen, base + "-raw.png", error)) return false;
    *written = base + ".png, " + base + "-raw.png";
    return true;
}
