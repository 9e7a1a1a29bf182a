// shown_picture.h: the picture as a window shows it, scaled to its viewport
// and kept up to date by working out only what changed since the last frame.
// Every window host draws from it; a new size, a new viewport or a damaged
// window works it out whole.
#pragma once

#include <cstdint>
#include <vector>

#include "hosts/common/picture/picture.h"
#include "hosts/common/picture/scaler.h"
#include "hosts/common/picture/viewport.h"

struct ShownPicture {
    ScaleMap map;
    Viewport view;                  // where the scaled picture stands
    ScreenImage source;             // the picture last worked out
    std::vector<uint32_t> pixels;   // view.w x view.h, row by row, for shown_picture_update
    bool whole = true;              // the next update works out every pixel
};

// Brings the scaled picture at `dst` up to `picture` at `view`: dst is the
// viewport's first pixel in memory the caller owns (the window's own, say),
// `stride` pixels a row, holding what the last call drew there. Returns the
// part of the scaled picture that changed, in its own pixels; *whole says
// whether every pixel was worked out (so all of it, and the bars around it,
// need drawing).
PixelRect shown_picture_draw(ShownPicture* shown, const ScreenImage& picture, const Viewport& view, uint32_t* dst,
                             int stride, bool* whole);

// The same, into shown->pixels.
PixelRect shown_picture_update(ShownPicture* shown, const ScreenImage& picture, const Viewport& view, bool* whole);
