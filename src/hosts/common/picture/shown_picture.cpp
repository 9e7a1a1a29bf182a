// shown_picture.cpp: the window's picture, updated where it changed.
#include "hosts/common/picture/shown_picture.h"

namespace {

// Keeps a scaled picture current by comparing each new picture with a copy of the last and
// rescaling only the output that the difference reaches. A set `whole` flag, another viewport or
// another picture size rebuilds the scaling tables and redraws everything.
bool same_place(const Viewport& a, const Viewport& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.sx == b.sx && a.sy == b.sy;
}

bool starts_whole(const ShownPicture& shown, const ScreenImage& picture, const Viewport& view) {
    return shown.whole || !same_place(shown.view, view) || shown.map.src_w != picture.width ||
           shown.map.src_h != picture.height;
}

}  // namespace

PixelRect shown_picture_draw(ShownPicture* shown, const ScreenImage& picture, const Viewport& view, uint32_t* dst,
                             int stride, bool* whole) {
    if (starts_whole(*shown, picture, view)) {
        scale_map_build(&shown->map, picture.width, picture.height, view.w, view.h, view.sx, view.sy);
        shown->view = view;
        shown->whole = true;
    }
    *whole = shown->whole;
    // The comparison needs pictures of equal size, which starts_whole has made sure of by now.
    const PixelRect changed =
        shown->whole ? PixelRect{0, 0, picture.width, picture.height}
                     : changed_rect(picture.pixels.data(), shown->source.pixels.data(), picture.width, picture.height);
    const PixelRect out = scale_rect(shown->map, picture.pixels.data(), changed, dst, stride);
    // Copied only after the comparison above, which needs the old picture.
    shown->source = picture;
    shown->whole = false;
    return out;
}

PixelRect shown_picture_update(ShownPicture* shown, const ScreenImage& picture, const Viewport& view, bool* whole) {
    // The buffer must have its new size before drawing; shown_picture_draw repeats this test and
    // gets the same answer.
    if (starts_whole(*shown, picture, view)) shown->pixels.assign(static_cast<size_t>(view.w) * view.h, 0);
    return shown_picture_draw(shown, picture, view, shown->pixels.data(), view.w, whole);
}
