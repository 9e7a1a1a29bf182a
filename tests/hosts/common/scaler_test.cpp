// scaler_test.cpp: the window's scaling. A frame that works out only what
// changed must come out exactly as a whole new frame would, at every shape
// of window; the whole-multiple step keeps pixels sharp.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "hosts/common/picture/scaler.h"

namespace {

std::vector<uint32_t> scaled_whole(const ScaleMap& map, const std::vector<uint32_t>& src) {
    std::vector<uint32_t> out(static_cast<size_t>(map.dst_w) * map.dst_h, 0xDEADBEEF);
    scale_rect(map, src.data(), {0, 0, map.src_w, map.src_h}, out.data(), map.dst_w);
    return out;
}

TEST(Scaler, OnlyWhatChangedIsWorkedOutAndItMatchesAWholeFrame) {
    struct Shape {
        int dst_w, dst_h, sx, sy;
    };
    const Shape shapes[] = {
        {1280, 960, 2, 2},   // 4:3 from 640x350: a smooth step after 2x2
        {1000, 750, 1, 2},
        {1280, 700, 2, 2},   // whole multiples only
        {640, 350, 1, 1},
        {333, 251, 1, 1},    // smaller than the picture
    };
    std::mt19937 random(7);
    std::vector<uint32_t> before(640 * 350);
    for (uint32_t& p : before) p = random() & 0xFFFFFF;
    // A change like the clock's: a few cells of one corner.
    std::vector<uint32_t> after = before;
    for (int y = 330; y < 342; ++y)
        for (int x = 120; x < 175; ++x) after[static_cast<size_t>(y) * 640 + x] ^= 0x00FF00;

    const PixelRect changed = changed_rect(after.data(), before.data(), 640, 350);
    EXPECT_EQ(changed.x, 120);
    EXPECT_EQ(changed.y, 330);
    EXPECT_EQ(changed.w, 55);
    EXPECT_EQ(changed.h, 12);
    EXPECT_TRUE(changed_rect(before.data(), before.data(), 640, 350).empty());

    for (const Shape& s : shapes) {
        ScaleMap map;
        scale_map_build(&map, 640, 350, s.dst_w, s.dst_h, s.sx, s.sy);
        std::vector<uint32_t> frame = scaled_whole(map, before);
        const PixelRect out = scale_rect(map, after.data(), changed, frame.data(), s.dst_w);
        EXPECT_EQ(frame, scaled_whole(map, after)) << s.dst_w << "x" << s.dst_h;
        EXPECT_LT(static_cast<long>(out.w) * out.h, static_cast<long>(s.dst_w) * s.dst_h / 50)
            << s.dst_w << "x" << s.dst_h << ": only the changed corner is worked out";
    }
}

TEST(Scaler, WholeMultiplesAreSharpAndTheSmoothStepMixesOnlyNeighbours) {
    // Two columns, black and white, at 2x and then to 5 pixels wide.
    const std::vector<uint32_t> src = {0x000000, 0xFFFFFF};
    ScaleMap exact;
    scale_map_build(&exact, 2, 1, 4, 1, 2, 1);
    EXPECT_EQ(scaled_whole(exact, src), (std::vector<uint32_t>{0, 0, 0xFFFFFF, 0xFFFFFF}));

    ScaleMap smooth;
    scale_map_build(&smooth, 2, 1, 5, 1, 2, 1);
    const std::vector<uint32_t> out = scaled_whole(smooth, src);
    EXPECT_EQ(out.front(), 0u);
    EXPECT_EQ(out.back(), 0xFFFFFFu);
    EXPECT_EQ(out[2], 0x808080u) << "the middle pixel is half way";
}

}  // namespace
