// shown_picture_test.cpp: the scaled picture drawn straight into a window's
// own memory, whose rows are longer than the picture and where the picture
// stands off its corner: each frame writes only inside the viewport, and
// frames that work out only what changed end exactly as a whole frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "hosts/common/picture/shown_picture.h"

namespace {

constexpr uint32_t kUntouched = 0xDEADBEEF;

ScreenImage random_picture(std::mt19937* random) {
    ScreenImage p;
    p.width = 640;
    p.height = 350;
    p.pixels.resize(640 * 350);
    for (uint32_t& v : p.pixels) v = (*random)() & 0xFFFFFF;
    return p;
}

// The picture as a whole frame of its own would show it at `view`.
std::vector<uint32_t> whole_frame(const ScreenImage& p, const Viewport& view) {
    ShownPicture fresh;
    bool whole;
    shown_picture_update(&fresh, p, view, &whole);
    return fresh.pixels;
}

TEST(ShownPicture, DrawsIntoAWindowsMemoryOnlyInsideTheViewportAndMatchesAWholeFrame) {
    const struct {
        int window_w, window_h, stride;  // the window's memory, `stride` pixels a row
        Viewport view;
    } cases[] = {
        {1280, 960, 1280, {0, 0, 1280, 960, 2, 2, true}},
        {1200, 600, 1216, {200, 0, 800, 600, 1, 1, true}},     // bars left and right, rows padded
        {1000, 1000, 1000, {0, 125, 1000, 750, 1, 2, true}},   // bars above and below
        {1000, 800, 1000, {180, 225, 640, 350, 1, 1, false}},  // whole multiples in the middle
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.window_w) + "x" + std::to_string(c.window_h));
        const Viewport& v = c.view;
        std::vector<uint32_t> window(static_cast<size_t>(c.stride) * c.window_h, kUntouched);
        uint32_t* const first = window.data() + static_cast<size_t>(v.y) * c.stride + v.x;
        ShownPicture shown;
        ScreenImage picture = random_picture(&random);
        bool whole = false;
        shown_picture_draw(&shown, picture, v, first, c.stride, &whole);
        EXPECT_TRUE(whole) << "the first frame is worked out whole";

        // A clock's second: a few cells change, and only they are worked out again.
        for (int y = 330; y < 342; ++y)
            for (int x = 120; x < 175; ++x) picture.pixels[static_cast<size_t>(y) * 640 + x] ^= 0x00FF00;
        const PixelRect out = shown_picture_draw(&shown, picture, v, first, c.stride, &whole);
        EXPECT_FALSE(whole);
        EXPECT_FALSE(out.empty());
        EXPECT_LT(static_cast<long>(out.w) * out.h, static_cast<long>(v.w) * v.h / 50);
        EXPECT_TRUE(shown_picture_draw(&shown, picture, v, first, c.stride, &whole).empty())
            << "the same picture again changes nothing";

        const std::vector<uint32_t> want = whole_frame(picture, v);
        long wrong = 0, outside_written = 0;
        for (int y = 0; y < c.window_h; ++y)
            for (int x = 0; x < c.stride; ++x) {
                const uint32_t got = window[static_cast<size_t>(y) * c.stride + x];
                const bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
                if (!inside)
                    outside_written += got != kUntouched;
                else
                    wrong += got != want[static_cast<size_t>(y - v.y) * v.w + (x - v.x)];
            }
        EXPECT_EQ(wrong, 0) << "pixels of the picture unlike a whole frame's";
        EXPECT_EQ(outside_written, 0) << "pixels written outside the viewport";
    }
}

// A new viewport, or a damaged window, works the picture out whole again.
TEST(ShownPicture, ANewViewportOrADamagedWindowIsDrawnWhole) {
    std::mt19937 random(5);
    const ScreenImage picture = random_picture(&random);
    const Viewport small{0, 0, 800, 600, 1, 1, true}, large{0, 0, 1280, 960, 2, 2, true};
    std::vector<uint32_t> window(1280 * 960, kUntouched);
    ShownPicture shown;
    bool whole;
    shown_picture_draw(&shown, picture, small, window.data(), 1280, &whole);
    shown_picture_draw(&shown, picture, large, window.data(), 1280, &whole);
    EXPECT_TRUE(whole) << "a new viewport";
    EXPECT_EQ(window, whole_frame(picture, large));
    shown.whole = true;  // as a damaged window asks
    std::fill(window.begin(), window.end(), kUntouched);
    const PixelRect out = shown_picture_draw(&shown, picture, large, window.data(), 1280, &whole);
    EXPECT_TRUE(whole);
    EXPECT_EQ(out.w * out.h, 1280 * 960);
    EXPECT_EQ(window, whole_frame(picture, large));
}

}  // namespace
