// viewport_test.cpp: the picture's place in the window and the pointer's way
// back to the pixel under it, over window sizes and DPI scales.
#include <gtest/gtest.h>

#include "hosts/common/input/window_policy.h"
#include "hosts/common/picture/viewport.h"

namespace {

struct Fit {
    WindowGeometry g;
    bool integer;
    Viewport want;  // x, y, w, h, sx, sy, smooth
};

TEST(Viewport, FitsTheFourThreePictureInTheWindow) {
    const Fit cases[] = {
        // An exact 4:3 window at twice the height: no letterbox, a smooth step after 2x3.
        {{1280, 960, 1280, 960}, false, {0, 0, 1280, 960, 2, 2, true}},
        // Wider than 4:3: bars left and right.
        {{1920, 1080, 1920, 1080}, false, {240, 0, 1440, 1080, 2, 3, true}},
        // Taller than 4:3: bars above and below.
        {{800, 1000, 800, 1000}, false, {0, 200, 800, 600, 1, 1, true}},
        // High DPI: the window in points, the picture in the drawable's pixels.
        {{640, 480, 1280, 960}, false, {0, 0, 1280, 960, 2, 2, true}},
        {{1000, 600, 1500, 900}, false, {150, 0, 1200, 900, 1, 2, true}},
        // Smaller than the screen: one step down, smooth.
        {{320, 240, 320, 240}, false, {0, 0, 320, 240, 1, 1, true}},
        // Integer scaling: whole multiples whose picture is nearest 4:3 (x2, y3 here).
        {{1920, 1080, 1920, 1080}, true, {320, 15, 1280, 1050, 2, 3, false}},
        {{2560, 1440, 2560, 1440}, true, {320, 20, 1920, 1400, 3, 4, false}},
        {{700, 400, 700, 400}, true, {30, 25, 640, 350, 1, 1, false}},
        // No whole multiples near 4:3 fit (x1 y2 is far too tall): the nearest shape.
        {{1200, 900, 1200, 900}, true, {280, 275, 640, 350, 1, 1, false}},
        // x1 and x2 are as far from 4:3: the larger.
        {{1280, 700, 1280, 700}, true, {0, 0, 1280, 700, 2, 2, false}},
        // Too small for one whole multiple: falls back to the smooth fit.
        {{500, 300, 500, 300}, true, {50, 0, 400, 300, 1, 1, true}},
    };
    for (const Fit& c : cases) {
        const Viewport v = fit_viewport(c.g, 640, 350, c.integer);
        SCOPED_TRACE(std::to_string(c.g.window_w) + "x" + std::to_string(c.g.window_h) + " drawable " +
                     std::to_string(c.g.drawable_w) + "x" + std::to_string(c.g.drawable_h) +
                     (c.integer ? " integer" : ""));
        EXPECT_EQ(v.x, c.want.x);
        EXPECT_EQ(v.y, c.want.y);
        EXPECT_EQ(v.w, c.want.w);
        EXPECT_EQ(v.h, c.want.h);
        EXPECT_EQ(v.sx, c.want.sx);
        EXPECT_EQ(v.sy, c.want.sy);
        EXPECT_EQ(v.smooth, c.want.smooth);
    }
}

// The size the window opens at, against the screen's usable area.
TEST(Viewport, TheWindowOpensAtASizeThatFitsTheScreen) {
    const struct {
        int usable_w, usable_h;
        int asked_w, asked_h;   // --window; 0: none
        bool integer;           // --integer-scale
        int w, h;
    } cases[] = {
        // The largest comfortable 4:3 size: 85% of the height, or 90% of the width.
        {1024, 768, 0, 0, false, 869, 652},
        {1280, 1024, 0, 0, false, 1152, 864},
        {1920, 1080, 0, 0, false, 1224, 918},
        {3840, 2160, 0, 0, false, 2448, 1836},
        {800, 600, 0, 0, false, 680, 510},
        {640, 400, 0, 0, false, 640, 400},   // never below 640x480 but for the screen itself
        // Whole multiples: the picture that fits, and nothing around it.
        {1024, 768, 0, 0, true, 640, 350},
        {1280, 1024, 0, 0, true, 640, 350},
        {1920, 1080, 0, 0, true, 1280, 700},
        {1920, 1040, 0, 0, true, 1280, 700},   // a work area less the task bar
        {2560, 1440, 0, 0, true, 1280, 1050},
        {3840, 2160, 0, 0, true, 2560, 1750},
        {640, 400, 0, 0, true, 640, 400},    // not even one whole multiple fits: as without
        // An asked size that fits is kept, with or without whole multiples.
        {1024, 768, 800, 600, false, 800, 600},
        {1024, 768, 1024, 768, false, 1024, 768},
        {1280, 1024, 1280, 960, true, 1280, 960},
        // A side larger than the screen is cut to the comfortable size.
        {1024, 768, 5000, 5000, false, 921, 652},
        {1024, 768, 5000, 5000, true, 921, 652},
        {1024, 768, 1100, 700, false, 921, 700},
        {1920, 1080, 1600, 1200, false, 1600, 918},
        {320, 240, 640, 480, false, 320, 240},   // a tiny screen: never below the smallest window
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        opening_window_size(c.usable_w, c.usable_h, c.asked_w, c.asked_h, c.integer, &w, &h);
        EXPECT_EQ(w, c.w) << c.usable_w << "x" << c.usable_h << " asked " << c.asked_w << "x" << c.asked_h
                          << (c.integer ? " integer" : "");
        EXPECT_EQ(h, c.h) << c.usable_w << "x" << c.usable_h << " asked " << c.asked_w << "x" << c.asked_h
                          << (c.integer ? " integer" : "");
    }
}

// The same rule where the window system works in pixels (Windows, aware of
// each monitor's DPI): --window asks for points, the rest is in pixels.
TEST(Viewport, TheOpeningSizeScalesWithTheMonitorsDpi) {
    const struct {
        int usable_w, usable_h, dpi;
        DisplayOptions options;   // fullscreen, window_w, window_h, integer_scale
        int w, h;
    } cases[] = {
        {1920, 1040, 96, {false, 0, 0, false}, 1178, 884},
        {1920, 1040, 96, {false, 0, 0, true}, 1280, 700},
        {2880, 1560, 144, {false, 0, 0, true}, 1280, 1050},   // 150 %: whole multiples of real pixels
        {1920, 1040, 96, {false, 800, 600, false}, 800, 600},
        {2880, 1560, 144, {false, 800, 600, false}, 1200, 900},
        {3840, 2080, 192, {false, 800, 600, true}, 1600, 1200},
        // A side larger than the work area is cut to the comfortable size.
        {1920, 1040, 96, {false, 5000, 5000, false}, 1728, 884},
        {2880, 1560, 144, {false, 1600, 1200, false}, 2400, 1326},
        {1920, 1040, 96, {false, 1920, 1040, false}, 1920, 1040},   // exactly the work area: kept
        {1920, 1040, 96, {false, 1921, 1040, false}, 1728, 1040},   // one past it: cut
        {1920, 1040, 0, {false, 800, 600, false}, 800, 600},         // no DPI known: 96
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        opening_window_pixels(c.usable_w, c.usable_h, c.dpi, c.options, &w, &h);
        EXPECT_EQ(w, c.w) << c.usable_w << "x" << c.usable_h << " at " << c.dpi << " dpi, asked "
                          << c.options.window_w << "x" << c.options.window_h;
        EXPECT_EQ(h, c.h) << c.usable_w << "x" << c.usable_h << " at " << c.dpi << " dpi, asked "
                          << c.options.window_w << "x" << c.options.window_h;
    }
}

TEST(Viewport, PixelsAreAboutOnePointThreeSevenTimesTallerThanWide) {
    for (const WindowGeometry g : {WindowGeometry{1280, 960, 1280, 960}, WindowGeometry{1920, 1080, 1920, 1080},
                                   WindowGeometry{1024, 1024, 2048, 2048}}) {
        const Viewport v = fit_viewport(g, 640, 350, false);
        const double aspect = (static_cast<double>(v.h) / 350) / (static_cast<double>(v.w) / 640);
        EXPECT_NEAR(aspect, 480.0 / 350.0, 0.005) << g.window_w << "x" << g.window_h;
    }
}

struct Point {
    WindowGeometry g;
    int wx, wy;   // window point
    int x, y;     // the screen pixel under it
};

TEST(Viewport, ThePointerMapsToThePixelUnderIt) {
    const WindowGeometry exact{1280, 960, 1280, 960};
    const WindowGeometry wide{1920, 1080, 1920, 1080};
    const WindowGeometry retina{960, 720, 1920, 1440};
    const Point cases[] = {
        {exact, 0, 0, 0, 0},
        {exact, 1279, 959, 639, 349},
        {exact, 1, 2, 0, 0},         // inside the first pixel, which is 2 x 2.74 points
        {exact, 2, 3, 1, 1},
        {exact, 640, 480, 320, 175},
        // Letterbox edges: the bars lie outside the screen; the driver keeps the pointer on its edge.
        {wide, 239, 500, -1, 162},
        {wide, 240, 500, 0, 162},
        {wide, 1679, 500, 639, 162},
        {wide, 1680, 500, 640, 162},
        {wide, 240, 0, 0, 0},
        {wide, 1679, 1079, 639, 349},
        // High DPI: a point is two drawable pixels.
        {retina, 0, 0, 0, 0},
        {retina, 959, 719, 639, 349},
        {retina, 480, 360, 320, 175},
    };
    for (const Point& c : cases) {
        const Viewport v = fit_viewport(c.g, 640, 350, false);
        int x, y;
        window_to_screen(c.g, v, c.wx, c.wy, &x, &y);
        EXPECT_EQ(x, c.x) << "at " << c.wx << "," << c.wy << " of " << c.g.window_w << "x" << c.g.window_h;
        EXPECT_EQ(y, c.y) << "at " << c.wx << "," << c.wy << " of " << c.g.window_w << "x" << c.g.window_h;
    }
}

// Where the game puts the pointer, the player sees it over that very pixel.
TEST(Viewport, APointerMovedByTheGameLandsOnItsPixel) {
    for (const WindowGeometry g : {WindowGeometry{1280, 960, 1280, 960}, WindowGeometry{1920, 1080, 1920, 1080},
                                   WindowGeometry{700, 700, 1400, 1400}, WindowGeometry{640, 480, 640, 480}}) {
        for (const bool integer : {false, true}) {
            const Viewport v = fit_viewport(g, 640, 350, integer);
            for (int y = 0; y < 350; y += 7)
                for (int x = 0; x < 640; x += 9) {
                    int wx, wy, bx, by;
                    screen_to_window(g, v, x, y, &wx, &wy);
                    window_to_screen(g, v, wx, wy, &bx, &by);
                    ASSERT_EQ(bx, x) << g.window_w << "x" << g.window_h << " at " << x << "," << y;
                    ASSERT_EQ(by, y) << g.window_w << "x" << g.window_h << " at " << x << "," << y;
                }
        }
    }
}

}  // namespace
