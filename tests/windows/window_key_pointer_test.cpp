// window_key_pointer_test.cpp: the keyboard pointer in the Windows game's
// window (quibbex.exe under wine), typed by xdotool: the focus mark over the
// window's picture, Slide 5 solved by keys alone to a best time, and a move
// of the mouse taking back at once. The suite (scripts/suites/30-windows)
// sets QBX_WINDOWS_GAME and QBX_WINE_RUN.
#include <gtest/gtest.h>

#include "support/key_play.h"
#include "support/runner.h"
#include "support/save_file.h"
#include "support/slide5_solver.h"
#include "recording.h"
#include "window_play.h"

namespace {

// The window shows the mark's yellow within a few pixels left of root
// point (x, y): the frame stands just outside the target's edge.
bool mark_left_of(const Game& game, int x, int y) {
    int gx, gy, gw, gh, w = 0, h = 0;
    if (!game.geometry(&gx, &gy, &gw, &gh)) return false;
    const std::vector<uint32_t> pixels = game.window_pixels(&w, &h);
    if (pixels.size() != static_cast<size_t>(w) * h) return false;  // not wholly on the screen
    for (int dx = 1; dx <= 6; ++dx) {
        const int wx = x - gx - dx, wy = y - gy;
        if (wx >= 0 && wx < w && wy >= 0 && wy < h && (pixels[static_cast<size_t>(wy) * w + wx] & 0xFFFFFF) == 0xFFFF00)
            return true;
    }
    return false;
}

}  // namespace

TEST(WindowsKeyPointer, Slide5IsSolvedByKeysAloneAndTheMouseTakesBack) {
    const TempDir temp = test_folder();
    const std::string recording = temp.str() + "/session.qbx";
    // Small enough that the window, with wine's frame, is wholly on the
    // screen, where its pixels can be read.
    Game game(windows_game({"--window", "960x720", "--record", recording}));
    ASSERT_TRUE(game.wait_ready(60)) << game.err();
    const Picture before = screen_of(game);

    ASSERT_TRUE(game.xdotool("windowfocus --sync " + std::to_string(game.window()) + " key Tab"));
    int left, top;
    ASSERT_TRUE(game.root_point(105, 132, &left, &top));  // the menu's Slide 5 button's left edge
    ASSERT_TRUE(eventually([&] { return mark_left_of(game, left, top); }, 10));
    EXPECT_TRUE(screen_of(game).pixels == before.pixels) << "the mark is in the window, not the game's picture";

    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return shows_slide5(screen_of(game)); }, 10));
    const ScriptResult dealt = run_script(ScriptRun(read_text_file(recording) + "wait 300\n"));
    ASSERT_EQ(dealt.dump["Game"], 1) << dealt.err;
    const std::vector<int> arrows = slide5_solve(slide5_board_of(dealt.dump["N"]), slide5_board_of(dealt.dump["S"]));
    ASSERT_FALSE(arrows.empty());
    TabWalk walk{slide5_tab_order()};
    ASSERT_EQ(walk.order.size(), 23u);
    // A press after another, as in the mouse's tests under wine.
    for (const int arrow : arrows) {
        ASSERT_TRUE(game.xdotool("key --delay 30" + walk.to(slide5_arrow_name(arrow))));
        pause_ms(250);
    }
    ASSERT_TRUE(game.xdotool("key --delay 30" + walk.to("slide5 check")));
    pause_ms(2500);
    ASSERT_TRUE(eventually([&] { return shows_name_entry(screen_of(game)); }, 20));
    ASSERT_TRUE(game.xdotool("type Ann"));
    pause_ms(300);
    ASSERT_TRUE(game.xdotool("key Return"));
    ASSERT_TRUE(eventually([&] { return shows_menu(screen_of(game)); }, 10));

    // Tab, then the mouse: the mark goes, and Enter is a key again.
    ASSERT_TRUE(game.xdotool("key Tab"));
    ASSERT_TRUE(eventually([&] { return mark_left_of(game, left, top); }, 10));
    game.move_to(20, 20);
    ASSERT_TRUE(eventually([&] { return !mark_left_of(game, left, top); }, 10));
    ASSERT_TRUE(game.xdotool("key Return"));
    pause_ms(500);
    EXPECT_TRUE(shows_menu(screen_of(game))) << "Enter pressed nothing";
    game.close_window();
    ASSERT_EQ(game.wait_exit(20), 0);

    const std::string sav = read_file(game.dir() + "/QBX.SAV");
    ASSERT_EQ(sav.size(), kSavBytes);
    EXPECT_EQ(sav_name(sav, 1, 1), "Ann");
}
