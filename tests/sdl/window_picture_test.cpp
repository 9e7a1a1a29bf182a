// window_picture_test.cpp: what the window itself shows, pixel for pixel:
// the game's picture scaled as the scaler makes it, black around it, at the
// opening sizes, after resizes, and after the small redraws of a puzzle
// (its clock's seconds, a row moved).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hosts/common/picture/scaler.h"
#include "hosts/common/picture/viewport.h"
#include "support/runner.h"
#include "xsession.h"

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }

// The window at w x h as it should look with `shot` on show.
std::vector<uint32_t> expected_window(const Picture& shot, int w, int h, bool integer, Viewport* view) {
    *view = fit_viewport(WindowGeometry{w, h, w, h}, shot.width, shot.height, integer);
    std::vector<uint32_t> source(shot.pixels.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const auto& c = shot.palette[shot.pixels[i]];
        source[i] = static_cast<uint32_t>(c[0]) << 16 | c[1] << 8 | c[2];
    }
    ScaleMap map;
    scale_map_build(&map, shot.width, shot.height, view->w, view->h, view->sx, view->sy);
    std::vector<uint32_t> window(static_cast<size_t>(w) * h, 0);
    scale_rect(map, source.data(), {0, 0, shot.width, shot.height},
               window.data() + static_cast<size_t>(view->y) * w + view->x, w);
    return window;
}

// "" when the window shows the picture PrintScreen gives; else what differs.
std::string window_difference(const Game& game, bool integer) {
    int w, h, w2, h2;
    const std::vector<uint32_t> before = game.window_pixels(&w, &h);
    const std::string path = game.print_screen();
    const std::vector<uint32_t> seen = game.window_pixels(&w2, &h2);
    if (before.empty() || path.empty()) return "no window, or no picture from PrintScreen";
    if (w != w2 || h != h2 || before != seen) return "the window changed while it was read";
    Viewport v;
    const std::vector<uint32_t> want = expected_window(read_picture(path), w, h, integer, &v);
    long in_picture = 0, in_bars = 0;
    int first_x = -1, first_y = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (seen[i] == want[i]) continue;
            if (first_x < 0) first_x = x, first_y = y;
            const bool inside = x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
            ++(inside ? in_picture : in_bars);
        }
    if (in_picture == 0 && in_bars == 0) return "";
    std::ostringstream why;
    why << "window " << w << "x" << h << ", picture " << v.w << "x" << v.h << " at " << v.x << "," << v.y << ": "
        << in_picture << " pixels of the picture and " << in_bars << " of the black around it differ, the first at "
        << first_x << "," << first_y;
    return why.str();
}

// Screen pixel (x, y) in root coordinates, through the viewport the game uses.
bool root_point(const Game& game, bool integer, int x, int y, int* rx, int* ry) {
    int gx, gy, w, h;
    if (!game.geometry(&gx, &gy, &w, &h)) return false;
    const WindowGeometry g{w, h, w, h};
    screen_to_window(g, fit_viewport(g, 640, 350, integer), x, y, rx, ry);
    *rx += gx;
    *ry += gy;
    return true;
}

void click(const Game& game, bool integer, int x, int y) {
    int rx, ry;
    ASSERT_TRUE(root_point(game, integer, x, y, &rx, &ry));
    game.xdotool("mousemove " + std::to_string(rx) + " " + std::to_string(ry));
    pause_ms(30);
    game.xdotool("click 1");
    pause_ms(100);
}

TEST(WindowPicture, TheWindowShowsTheScaledPictureAndBlackAroundIt) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        bool play;               // into Slide 5, a row moved, the clock left to run
        int resize_w, resize_h;  // then the window resized (0: not)
    } cases[] = {
        {"the menu at the opening size", {}, false, 0, 0},
        {"Slide 5 at the opening size", {}, true, 0, 0},
        {"Slide 5, bars left and right", {"--window", "1200x600"}, true, 0, 0},
        {"Slide 5, bars above and below", {"--window", "1000x1000"}, true, 0, 0},
        {"Slide 5 at an odd size", {"--window", "917x611"}, true, 0, 0},
        {"Slide 5, then a smaller window of another shape", {"--window", "1280x960"}, true, 700, 900},
        {"Slide 5, then a larger one", {"--window", "640x480"}, true, 1100, 700},
        {"the menu, whole multiples", {"--integer-scale"}, false, 0, 0},
        {"Slide 5, whole multiples", {"--integer-scale"}, true, 0, 0},
        {"Slide 5, whole multiples in a larger window", {"--integer-scale"}, true, 1000, 800},
        {"Slide 5, whole multiples of 2", {"--integer-scale", "--window", "1280x700"}, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool integer = !c.args.empty() && c.args[0] == "--integer-scale";
        Game game(GameRun{c.args});
        ASSERT_TRUE(game.wait_ready()) << game.err();
        if (c.play) {
            click(game, integer, 160, 132);
            ASSERT_TRUE(eventually([&] { return shows_slide5(read_picture(game.print_screen())); }, 5));
            click(game, integer, 160, 105);  // a row's left arrow
            pause_ms(1200);                  // a second of the clock or two
        }
        if (c.resize_w > 0) {
            // Kept wholly on the screen, where its pixels can be read.
            game.xdotool("windowmove " + std::to_string(game.window()) + " 0 0 windowsize " +
                         std::to_string(game.window()) + " " + std::to_string(c.resize_w) + " " +
                         std::to_string(c.resize_h));
            int x, y, w, h;
            ASSERT_TRUE(
                eventually([&] { return game.geometry(&x, &y, &w, &h) && w == c.resize_w && h == c.resize_h; }, 5));
            pause_ms(200);
        }
        std::string why;
        EXPECT_TRUE(eventually([&] { return (why = window_difference(game, integer)).empty(); }, 8)) << why;
    }
}

}  // namespace
