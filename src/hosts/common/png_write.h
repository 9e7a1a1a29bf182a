// png_write.h: paletted PNG pictures (colour type 3), so a picture keeps the
// PC's colour indices and a reader gets them back exactly.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/common/ega_colour.h"

// pixels: width*height indices 0..15, row by row; palette: 16 colours.
// Written beside the target and renamed into place, so a reader never sees
// half a picture. On failure returns false and says why in *error.
bool write_indexed_png(const std::string& path, int width, int height, const uint8_t* pixels,
                       const Rgb* palette, std::string* error);
