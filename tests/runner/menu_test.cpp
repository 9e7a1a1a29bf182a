// menu_test.cpp: the opening menu and the general help page through the
// runner: what the menu draws, the best times as it lays them out, what one
// click does, and a help frame that leaves the screen as it found it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/runner.h"

namespace {

std::string press(int x, int y) { return press_script(x, y, 300); }

const std::string kInstructions = press(455, 333);
const std::string kQuit = press(575, 333);

struct Entry {
    int place, column;  // 1..8, 1..3
    const char* name;
    int16_t time;
};

// QBX.SAV as the game writes it: "Q&X", version 2, ten 45-byte places (three
// 13-byte names, then three little-endian times), and the sum of the 24
// ranked times. Places not listed are empty.
std::string save_file(const std::vector<Entry>& entries) {
    std::string file = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) sav_put_time(file, place, column, 9999);
    for (const Entry& e : entries) {
        sav_put_name(file, e.place, e.column, e.name);
        sav_put_time(file, e.place, e.column, e.time);
    }
    sav_seal(file);
    return file;
}

bool same_pixels(const Picture& a, const Picture& b) { return a.width > 0 && a.pixels == b.pixels; }

TEST(RunnerMenu, DrawsTitleTableAndRaisedButtons) {
    const ScriptResult r = run_script("wait 500\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture& s = r.shot;
    EXPECT_GT(s.count(40, 0, 600, 80, 14), 1000) << "the yellow title";
    EXPECT_EQ(s.count(0, 0, 639, 349, 14), s.count(40, 0, 600, 80, 14)) << "yellow only in the title";
    EXPECT_GT(s.count(20, 318, 120, 326, 7), 20) << "the version line";
    EXPECT_GT(s.count(20, 332, 390, 340, 7), 50) << "the rights line";

    const struct {
        int x, y, color;
    } table[] = {
        {80, 155, 15}, {560, 280, 15}, {320, 155, 15}, {80, 220, 15},  // frame
        {240, 156, 15}, {240, 279, 15}, {400, 200, 15},               // dividers
        {81, 156, 0},   {239, 279, 0},
    };
    for (const auto& p : table) EXPECT_EQ(s.at(p.x, p.y), p.color) << p.x << "," << p.y;

    // Every menu button: outline, two light lines top and left, two dark
    // lines bottom and right, and the face.
    const struct {
        int x1, y1, x2, y2;
    } buttons[] = {{400, 323, 510, 343}, {520, 323, 630, 343}, {105, 120, 215, 145},
                   {265, 120, 375, 145}, {425, 120, 535, 145}};
    for (const auto& b : buttons) {
        SCOPED_TRACE("button at " + std::to_string(b.x1) + "," + std::to_string(b.y1));
        const struct {
            int x, y, color;
        } bevel[] = {
            {b.x1, b.y1, 1},         {b.x2, b.y2, 1},         {b.x1, b.y2, 1},
            {b.x1 + 1, b.y1 + 1, 15}, {b.x1 + 2, b.y1 + 2, 15}, {b.x1 + 1, b.y2 - 2, 15},
            {b.x1 + 10, b.y1 + 1, 15}, {b.x1 + 1, b.y2 - 1, 8},  {b.x2 - 1, b.y1 + 1, 8},
            {b.x2 - 2, b.y1 + 2, 8},  {b.x2 - 1, b.y2 - 1, 8},  {b.x1 + 10, b.y2 - 2, 8},
            {b.x1 + 3, b.y1 + 3, 7},  {b.x2 - 3, b.y2 - 3, 7},
        };
        for (const auto& p : bevel) EXPECT_EQ(s.at(p.x, p.y), p.color) << p.x << "," << p.y;
        EXPECT_GT(s.count(b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3, 1), 20) << "a black label";
    }
}

TEST(RunnerMenu, TimesShowAsMinutesColonTwoDigitSeconds) {
    // Each place's name spells the time expected beside it, so the time's
    // pixels must repeat the name's, ending at the right edge 230 + 160 (column - 1).
    const std::vector<Entry> entries = {
        {1, 1, "5:07", 507},  {2, 1, "12:30", 1230}, {3, 1, "0:00", 12000},
        {1, 3, "5:07", 507},  {4, 2, "0:00", 9999},  {5, 2, "0:09", 9},
    };
    ScriptRun run{"wait 500\n"};
    run.files["QBX.SAV"] = save_file(entries);
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dump["hi_score"][0]["times"][0], 507) << "the fixture was rejected";
    const Picture& s = r.shot;
    for (const Entry& e : entries) {
        SCOPED_TRACE(std::string(e.name) + " in place " + std::to_string(e.place) + ", column " +
                     std::to_string(e.column));
        const int width = 8 * static_cast<int>(std::string(e.name).size());
        const int name_left = 90 + 160 * (e.column - 1);
        const int time_left = 230 + 160 * (e.column - 1) - width;
        const int bottom = 170 + 15 * (e.place - 1);
        int lit = 0, differ = 0;
        for (int y = bottom - 9; y <= bottom + 1; ++y)
            for (int dx = 0; dx < width; ++dx) {
                lit += s.at(name_left + dx, y) == 11;
                differ += s.at(name_left + dx, y) != s.at(time_left + dx, y);
            }
        EXPECT_GT(lit, 20);
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(s.count(name_left + width, bottom - 9, time_left - 1, bottom + 1, 11), 0)
            << "nothing between the name and its time";
    }
}

TEST(RunnerMenu, AClickOffTheButtonsOnlyMovesThePointer) {
    const ScriptResult r = run_script("wait 500\nshot before.png\nkey 'q'\nkey Esc\n" + press(50, 60) +
                                      press(320, 250));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["mouse"]["x"], 320);
    EXPECT_EQ(r.dump["mouse"]["y"], 175);
    EXPECT_EQ(r.dump["Game"], 0);
    EXPECT_TRUE(r.dump["graphics_mode"]);
    EXPECT_TRUE(same_pixels(r.shot, r.picture("before.png"))) << "keys and misses changed the menu";
}

TEST(RunnerMenu, AButtonHeldWhileTheMenuIsDrawnSelectsNothing) {
    // Pressed before the menu is drawn, dragged onto Quit and released there:
    // the menu stays.
    const ScriptResult held = run_script("down\nmove 575 333\nwait 1000\nup\nwait 500\n");
    ASSERT_EQ(held.status, 0) << held.err;
    EXPECT_TRUE(held.dump["graphics_mode"]) << "the held press quit the game";
    EXPECT_EQ(held.dump["Game"], 0);

    // The next click on Quit ends the game at the farewell.
    const ScriptResult quit = run_script("down\nmove 575 333\nwait 1000\nup\nwait 500\n" + kQuit);
    ASSERT_EQ(quit.status, 0) << quit.err;
    EXPECT_FALSE(quit.dump["graphics_mode"]);
    EXPECT_EQ(quit.text_at(50, 16, 7), "THANKS!");
}

TEST(RunnerMenu, InstructionsShowTwoScreensThenPutTheMenuBack) {
    const ScriptResult r = run_script("wait 500\nshot menu.png\n" + kInstructions + "shot first.png\n" +
                                      press(320, 200) + "shot second.png\n" + "key ' '\nwait 300\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture menu = r.picture("menu.png"), first = r.picture("first.png"),
                  second = r.picture("second.png");

    for (const Picture* page : {&first, &second}) {
        const struct {
            int x, y, color;
        } frame[] = {
            {119, 44, 1}, {521, 246, 1}, {320, 44, 1}, {120, 45, 6}, {122, 47, 6},
            {518, 243, 6}, {320, 246, 1}, {123, 48, 1}, {517, 242, 1}, {124, 49, 15}, {516, 241, 15},
        };
        for (const auto& p : frame) EXPECT_EQ(page->at(p.x, p.y), p.color) << p.x << "," << p.y;
        EXPECT_GT(page->count(124, 49, 516, 241, 1), 1000) << "black text";
    }
    // The first screen writes on rows down to y 223, the second stops at 197,
    // and its "CLICK TO CONTINUE" sits one pixel higher.
    EXPECT_GT(first.count(133, 203, 516, 223, 1), 50);
    EXPECT_EQ(second.count(124, 203, 516, 223, 1), 0);
    int words = 0;
    for (int y = 224; y <= 240; ++y) {
        EXPECT_EQ(first.count(124, y, 516, y, 0), second.count(124, y - 1, 516, y - 1, 0)) << "row " << y;
        words += first.count(124, y, 516, y, 0);
    }
    EXPECT_GT(words, 50);

    EXPECT_TRUE(same_pixels(r.shot, menu)) << "the help frame left marks on the menu";
    EXPECT_EQ(r.dump["Game"], 0);
    EXPECT_TRUE(r.dump["graphics_mode"]);
}

TEST(RunnerMenu, AHeldButtonLooksPressedUntilItsRelease) {
    const ScriptResult r = run_script("wait 500\nshot raised.png\nmove 455 333\nwait 20\ndown\nwait 1000\n"
                                      "shot held.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture raised = r.picture("raised.png"), held = r.picture("held.png");
    const int x1 = 400, y1 = 323, x2 = 510, y2 = 343;
    const struct {
        int x, y, color;
    } pressed[] = {
        {x1 + 1, y1 + 1, 8}, {x1 + 2, y1 + 2, 8}, {x1 + 1, y2 - 2, 8}, {x2 - 2, y1 + 1, 8},
        {x1 + 2, y2 - 1, 15}, {x2 - 1, y2 - 1, 15}, {x2 - 1, y1 + 2, 15},
        {x1 + 1, y2 - 1, 8}, {x2 - 1, y1 + 1, 8}, {x2 - 2, y2 - 2, 7},  // the old shadow erased
        {x1, y1, 1},         {x2, y2, 1},
    };
    for (const auto& p : pressed) EXPECT_EQ(held.at(p.x, p.y), p.color) << p.x << "," << p.y;
    // The label moved one pixel right and down: its black pixels match.
    int moved = 0, label = 0;
    for (int y = y1 + 3; y < y2 - 3; ++y)
        for (int x = x1 + 3; x < x2 - 3; ++x) {
            label += raised.at(x, y) == 1;
            moved += raised.at(x, y) == 1 && held.at(x + 1, y + 1) == 1;
        }
    EXPECT_GT(label, 20);
    EXPECT_EQ(moved, label);
}

// A name field of 13 letters without its terminator (a damaged file: names
// are outside the checksum) shows 12 of them and nothing of the next field.
TEST(RunnerMenu, ANameWithoutItsTerminatorShowsTwelveCharacters) {
    ScriptRun run{"wait 500\n"};
    run.files["QBX.SAV"] = save_file({{1, 1, "MMMMMMMMMMMMM", 100}, {1, 2, "WWW", 200}});
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dump["hi_score"][0]["times"][1], 200) << "the fixture was rejected";
    EXPECT_GT(r.shot.count(90 + 11 * 8, 160, 90 + 12 * 8 - 1, 171, 11), 10) << "the twelfth letter";
    EXPECT_EQ(r.shot.count(90 + 12 * 8, 160, 197, 171, 11), 0) << "past the twelfth letter";
}

}  // namespace
