// png_write.h: PNG pictures, written with zlib alone (no libpng, so every
// build that has zlib can write them). Paletted pictures (colour type 3)
// keep the PC's colour indices, so a reader gets them back exactly.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/common/base/ega_colour.h"

// The PNG file of width*height indices 0..15 (row by row) in 16 colours.
std::string encode_indexed_png(int width, int height, const uint8_t* pixels, const Rgb* palette);
// The PNG file of width*height 0x00RRGGBB pixels, row by row.
std::string encode_rgb_png(int width, int height, const uint32_t* pixels);

// Written beside the target and renamed into place, so a reader never sees
// half a picture. On failure returns false and says why in *error.
bool write_indexed_png(const std::string& path, int width, int height, const uint8_t* pixels,
                       const Rgb* palette, std::string* error);
bool write_rgb_png(const std::string& path, int width, int height, const uint32_t* pixels, std::string* error);
