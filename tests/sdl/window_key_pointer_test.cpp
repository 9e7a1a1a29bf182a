// window_key_pointer_test.cpp: the keyboard pointer in the real window,
// typed by xdotool: Slide 5 solved from the menu to a best time by keys
// alone, the focus mark drawn over the window's picture and never into the
// game's, and a move of the mouse taking back at once.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/file_bytes.h"
#include "support/key_play.h"
#include "support/save_file.h"
#include "support/slide5_solver.h"
#include "recording.h"
#include "slide5_presses.h"
#include "xsession.h"

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Picture screen_of(const Game& game) {
    const std::string path = game.print_screen();
    return path.empty() ? Picture{} : read_picture(path);
}

bool shows_slide5(const Picture& p) { return p.at(222, 92) == 15 && p.at(220, 100) == 1 && p.at(100, 200) == 0; }

// Where the keyboard pointer's focus is in a screen's Tab order, and the
// keys that take it to another target: Tab forward, Shift+Tab back.
struct TabWalk {
    std::vector<KeyTarget> order;
    int at = -1;  // -1: nothing in focus on this screen

    std::string to(const std::string& name) {
        const int count = static_cast<int>(order.size());
        int target = -1;
        for (int i = 0; i < count; ++i)
            if (order[i].name == name) target = i;
        if (target < 0) return "";
        const int forward = at < 0 ? target + 1 : (target - at + count) % count;
        const int backward = at < 0 ? count - target : (at - target + count) % count;
        std::string keys;
        for (int i = 0; i < std::min(forward, backward); ++i) keys += forward <= backward ? " Tab" : " shift+Tab";
        at = target;
        return keys + " Return";
    }
};

// The Tab order of Slide 5's screen, from the runner.
std::vector<KeyTarget> slide5_order() {
    KeyPlay play({"--time", "1994-03-05T10:20:30"});
    play.wait(500);
    play.screen();
    if (!play.press("menu slide5")) return {};
    play.wait(300);
    play.screen();
    return play.targets();
}

bool is_mark(uint32_t pixel) { return (pixel & 0xFFFFFF) == 0xFFFF00; }

// The window shows the mark's yellow within a few pixels left of root point
// (x, y) (the frame stands just outside the target's edge).
bool mark_left_of(const Game& game, int x, int y) {
    int gx, gy, gw, gh, w, h;
    if (!game.geometry(&gx, &gy, &gw, &gh)) return false;
    const std::vector<uint32_t> pixels = game.window_pixels(&w, &h);
    for (int dx = 1; dx <= 6; ++dx) {
        const int wx = x - gx - dx, wy = y - gy;
        if (wx >= 0 && wx < w && wy >= 0 && wy < h && is_mark(pixels[static_cast<size_t>(wy) * w + wx])) return true;
    }
    return false;
}

}  // namespace

TEST(WindowKeyPointer, Slide5IsSolvedByKeysAloneToABestTime) {
    const std::string recording = make_temp_dir() + "/played.qbx";
    Game game(GameRun{{"--window", "1280x960", "--record", recording}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    TabWalk menu{{{"menu slide5", 160, 132}}};
    ASSERT_TRUE(game.xdotool("key --delay 40" + menu.to("menu slide5")));
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 5));

    ASSERT_TRUE(eventually([&] { return !recording_start_time(read_text_file(recording)).empty(); }, 5));
    const ScriptResult dealt = replay_recording(recording, "wait 300\n");
    ASSERT_EQ(dealt.dump["Game"], 1) << dealt.err;
    const std::vector<int> arrows = slide5_solve(slide5_board_of(dealt.dump["N"]), slide5_board_of(dealt.dump["S"]));
    ASSERT_FALSE(arrows.empty());

    TabWalk walk{slide5_order()};
    ASSERT_EQ(walk.order.size(), 23u);
    std::string keys;
    for (const int arrow : arrows) keys += walk.to(slide5_arrow_name(arrow));
    keys += walk.to("slide5 check");
    // Typed as quick hands would: a key inside a press's animation waits for the next.
    ASSERT_TRUE(game.xdotool("key --delay 15" + keys));
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 30));
    ASSERT_TRUE(game.xdotool("type Ann"));
    pause_ms(200);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return !shows_name_entry(screen_of(game)); }, 10));
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);

    const std::string sav = read_file(game.dir() + "/QBX.SAV");
    ASSERT_EQ(sav.size(), kSavBytes);
    EXPECT_EQ(sav_name(sav, 1, 1), "Ann");
    // The recording holds the game's clicks, not the keys that made them.
    const std::string script = read_text_file(recording);
    EXPECT_EQ(script.find("key Tab"), std::string::npos);
    EXPECT_GE(left_releases_in(recording), arrows.size() + 2);
}

TEST(WindowKeyPointer, TheMarkIsOverTheWindowAndAMouseMoveTakesBack) {
    const std::string recording = make_temp_dir() + "/played.qbx";
    Game game(GameRun{{"--window", "1280x960", "--record", recording}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    const Picture before = screen_of(game);
    ASSERT_GT(before.width, 0);
    int w0, h0;
    const std::vector<uint32_t> window_before = game.window_pixels(&w0, &h0);
    ASSERT_TRUE(game.xdotool("key Tab"));  // the menu's Slide 5 button: (105, 120)-(215, 145)

    // The yellow frame just outside the button, in the window's pixels.
    int left, top;
    ASSERT_TRUE(game.root_point(105, 132, &left, &top));
    ASSERT_TRUE(eventually([&] { return mark_left_of(game, left, top); }, 5));
    // The game's own picture is as it was: the mark is the window's alone.
    const Picture shot = screen_of(game);
    EXPECT_EQ(shot.width, before.width);
    EXPECT_TRUE(shot.pixels == before.pixels);

    // The mouse moves: the pointer is the mouse's, and Enter a key again.
    int rx, ry;
    ASSERT_TRUE(game.root_point(20, 20, &rx, &ry));
    ASSERT_TRUE(game.xdotool("mousemove " + std::to_string(rx) + " " + std::to_string(ry)));
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("key Return"));
    pause_ms(300);
    // The mark went with it, and left the window as it was, to the pixel.
    ASSERT_TRUE(eventually(
        [&] {
            int w, h;
            return game.window_pixels(&w, &h) == window_before;
        },
        5));
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);
    const std::string script = read_text_file(recording);
    EXPECT_NE(script.find("move 20 20"), std::string::npos) << script;
    EXPECT_NE(script.find("key Enter"), std::string::npos) << script;
    EXPECT_EQ(script.find("down left"), std::string::npos) << script;
}
