// tri7_test.cpp: Tri 7 played through the runner, from the menu to the
// best-times file: a whole game solved by clicks, giving up, Check on a wrong
// board, the pages a turn draws on and what a turn leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/pixels.h"
#include "support/runner.h"
#include "support/save_checks.h"

namespace {

// A fixed start time fixes the random seed, so every run gets the same board.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string click(int x, int y) { return click_script(x, y, 250); }
// From start-up through the menu's "Tri 7" button into the game.
const std::string kStart = "wait 500\n" + click(480, 132) + "wait 100\n";
const std::string kCheck = click(500, 335);
const std::string kQuit = click(590, 335);

// Triangle index = 49 - (r + 1)^2 + p; a point well inside it.
std::pair<int, int> inside(int index) {
    int row = 0;
    while (index < 49 - (row + 1) * (row + 1)) ++row;
    const int place = index - (49 - (row + 1) * (row + 1));
    const int x = 320 - 40 * row + 40 * place;
    return place % 2 == 0 ? std::pair{x, 10 + 40 * row + 27} : std::pair{x, 50 + 40 * row - 27};
}
std::string click_tri(int index) {
    const auto [x, y] = inside(index);
    return click(x, y);
}
// The box a turn saves and puts back, as left, top, right, bottom.
Box box(int index) {
    const auto [x, y] = inside(index);
    return y % 40 == 37 ? Box{x - 40, y - 27, x + 40, y + 33} : Box{x - 40, y - 33, x + 40, y + 27};
}

struct Tri {
    std::array<int, 3> corner;
    int turns;
};
std::vector<Tri> board_of(const nlohmann::json& dump) {
    std::vector<Tri> board;
    for (const auto& t : dump.at("TRI"))
        board.push_back({{t.at("corner").at(0).get<int>(), t.at("corner").at(1).get<int>(), t.at("corner").at(2).get<int>()},
                         t.at("turns").get<int>()});
    return board;
}
std::array<int, 3> turned(std::array<int, 3> c, int times) {
    for (int i = 0; i < times; ++i) c = {c[2], c[0], c[1]};
    return c;
}

// Messages are centred at (320, 305); the white frame of Check is the
// rectangle (260, 295) to (380, 315).
int message_pixels(const Picture& p) { return p.count(262, 297, 378, 313, 15); }
int frame_pixels(const Picture& p) { return p.count(260, 295, 380, 295, 15) + p.count(260, 315, 380, 315, 15); }

// Pixels that differ between two shots, outside the clock panel and outside
// the given boxes.
int differing(const Picture& a, const Picture& b, std::vector<Box> except = {}) {
    except.push_back({55, 315, 180, 342});
    return differing_pixels(a, b, except);
}

std::vector<Tri> deal() {
    const ScriptResult r = run_script(ScriptRun{kStart, kWhen});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 3);
    EXPECT_EQ(r.dump["active_page"], 0);
    EXPECT_EQ(r.dump["visual_page"], 0);
    return board_of(r.dump);
}

// Into the game, and the clicks that turn every triangle back as dealt.
std::string solving_script() {
    const std::vector<Tri> dealt = deal();
    std::string script = kStart;
    int turns = 0;
    for (int i = 0; i < 49; ++i)
        for (int k = dealt[i].turns; k > 0 && k < 3; ++k, ++turns) script += click_tri(i);
    EXPECT_GT(turns, 20) << "this start time deals a board with few turns";
    return script;
}

TEST(RunnerTri7, AGameSolvedByClicksIsRecordedInColumnThree) {
    const std::string script = solving_script() + "dump solved.json\n" + kCheck +
                               "shot correct.png\ndump correct.json\n" + name_entry_script("Ada", 2500);
    ScriptRun run{script, kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;

    for (const Tri& t : board_of(r.json("solved.json"))) EXPECT_EQ(t.turns, 0);
    const Picture correct = r.picture("correct.png");
    EXPECT_GT(message_pixels(correct), 20) << "CORRECT !!";
    EXPECT_EQ(frame_pixels(correct), 2 * 121) << "Check frames the message";

    const nlohmann::json at_check = r.json("correct.json");
    EXPECT_EQ(at_check["Game"], 3);
    const int16_t time = static_cast<int16_t>(100 * at_check["Bonus_time_min"].get<int>() +
                                              at_check["Bonus_time_sec"].get<int>());
    EXPECT_GT(time, 10);
    expect_only_entry(r.game_file("QBX.SAV"), 3, "Ada", time);  // Tri 7's column
    EXPECT_EQ(r.dump["Game"], 0) << "back in the menu";
}

TEST(RunnerTri7, QuitOnASolvedBoardRecordsTheTimeWithoutTheFrame) {
    ScriptRun run{solving_script() + kQuit + "shot correct.png\n" + name_entry_script("Bo", 2500), kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture correct = r.picture("correct.png");
    EXPECT_GT(message_pixels(correct), 20) << "CORRECT !!";
    EXPECT_EQ(frame_pixels(correct), 0);
    expect_first_place(r.game_file("QBX.SAV"), 3, "Bo");
}

TEST(RunnerTri7, GivingUpTurnsTheBoardBackAndRecordsNothing) {
    const std::vector<Tri> dealt = deal();
    const std::string script = kStart + "shot dealt.png\n" + kQuit + "wait 40000\nshot gave_up.png\ndump gave_up.json\n" +
                               "key 'x'\nwait 100\ndump after_key.json\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json gave_up = r.json("gave_up.json");
    EXPECT_EQ(gave_up["Game"], 3) << "still waiting behind the message";
    const std::vector<Tri> shown = board_of(gave_up);
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(shown[i].turns, 0) << i;
        EXPECT_EQ(shown[i].corner, turned(dealt[i].corner, 3 - dealt[i].turns)) << i;
    }
    const Picture picture = r.picture("gave_up.png");
    EXPECT_GT(message_pixels(picture), 20) << "Click to continue...";
    EXPECT_EQ(frame_pixels(picture), 0);
    // Each turned triangle's box differs, the rest of the board does not.
    std::vector<Box> boxes;
    for (int i = 0; i < 49; ++i)
        if (dealt[i].turns) boxes.push_back(box(i));
    boxes.push_back({260, 295, 380, 315});
    EXPECT_EQ(differing(r.picture("dealt.png"), picture, boxes), 0);

    EXPECT_EQ(r.json("after_key.json")["Game"], 0) << "a key ends the wait";
    EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
}

TEST(RunnerTri7, ATurnShowsItsFrameOnPageOneAndLeavesNoResidue) {
    const std::vector<Tri> dealt = deal();
    // Triangle 6 sits on the base, so its box reaches over the message area;
    // triangle 48 is the apex.
    const std::string script = kStart + "shot before.png\ndump before.json\n" +
                               "click 320 277\nwait 100\nshot frame.png\ndump frame.json\nwait 300\n"
                               "shot after.png\ndump after.json\n" +
                               click(320, 277) + click(320, 277) + "shot three.png\n" +
                               "click 320 37\nwait 100\nshot frame48.png\nwait 300\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture before = r.picture("before.png");

    const nlohmann::json frame = r.json("frame.json");
    EXPECT_EQ(frame["visual_page"], 1);
    EXPECT_EQ(frame["active_page"], 0);
    EXPECT_EQ(board_of(frame)[6].corner, turned(dealt[6].corner, 1)) << "the record turns with the frame";
    EXPECT_EQ(board_of(frame)[6].turns, (dealt[6].turns + 1) % 3);
    const nlohmann::json after = r.json("after.json");
    EXPECT_EQ(after["visual_page"], 0);
    EXPECT_EQ(after["active_page"], 0);

    // Page 1 is the board without the clock panel; the turn copies page 0's
    // clock into it, so the frame shows the running time.
    const Picture shown_frame = r.picture("frame.png");
    EXPECT_EQ(differing(before, shown_frame, {box(6)}), 0);
    EXPECT_GT(shown_frame.count(55, 315, 180, 342, 7), 100);
    // No clock runs during the turn, so the copy shows what page 0 showed
    // as the click came.
    ASSERT_EQ(frame["Bonus_time_sec"], r.json("before.json")["Bonus_time_sec"]);
    int clock_differs = 0;
    for (int y = 315; y <= 342; ++y)
        for (int x = 55; x <= 180; ++x) clock_differs += shown_frame.at(x, y) != before.at(x, y);
    EXPECT_EQ(clock_differs, 0) << "page 0's clock copied onto page 1";
    // Inside the box: the triangle blanked, its tip still blue above the
    // inverted frame, which ends 5 pixels below the anchor.
    EXPECT_EQ(shown_frame.at(320, 253), 0);
    EXPECT_EQ(shown_frame.at(320, 300), 0) << "the frame's bottom point is at y 295";
    EXPECT_NE(before.at(320, 253), 0);
    EXPECT_EQ(shown_frame.at(320, 295), 1);

    // A turn changes its own triangle only; three restore every pixel.
    const Picture shown_after = r.picture("after.png");
    EXPECT_EQ(differing(before, shown_after, {box(6)}), 0);
    EXPECT_GT(differing(before, shown_after), 0);
    EXPECT_EQ(differing(before, r.picture("three.png")), 0);
    // ... on page 1 as well, which the apex's frame shows.
    EXPECT_EQ(differing(before, r.picture("frame48.png"), {box(48)}), 0);
    EXPECT_EQ(board_of(r.dump)[6].corner, dealt[6].corner);
    EXPECT_EQ(board_of(r.dump)[48].corner, turned(dealt[48].corner, 1));
}

TEST(RunnerTri7, ClicksOffTheBoardOrOnItsOutlineDoNothingAndAnEdgeTurnsOne) {
    const std::vector<Tri> dealt = deal();
    const std::string script = kStart + "shot before.png\n" + click(180, 150) + click(460, 150) + click(320, 10) +
                               click(320, 290) + click(20, 20) + click(320, 305) + "dump outside.json\nshot outside.png\n" +
                               click(340, 70) + "dump edge.json\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Tri> outside = board_of(r.json("outside.json"));
    for (int i = 0; i < 49; ++i) EXPECT_EQ(outside[i].corner, dealt[i].corner) << i;
    EXPECT_EQ(differing(r.picture("before.png"), r.picture("outside.png")), 0);
    // (340, 70) lies on the line between triangles 46 and 47: the one to its right turns.
    const std::vector<Tri> edge = board_of(r.json("edge.json"));
    for (int i = 0; i < 49; ++i) {
        EXPECT_EQ(edge[i].corner, turned(dealt[i].corner, i == 47 ? 1 : 0)) << i;
        EXPECT_EQ(edge[i].turns, i == 47 ? (dealt[i].turns + 1) % 3 : dealt[i].turns) << i;
    }
}

TEST(RunnerTri7, CheckOnAWrongBoardSaysTryAgainUntilAClickOrAWaitingKey) {
    const std::string script = kStart + "shot before.png\n" + kCheck + "shot try.png\ndump try.json\n" +
                               click(600, 200) + "shot gone.png\n" +
                               "key 'a'\nwait 100\n" + kCheck + "shot at_once.png\ndump at_once.json\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture tried = r.picture("try.png");
    EXPECT_GT(message_pixels(tried), 20) << "Try again";
    EXPECT_EQ(frame_pixels(tried), 2 * 121);
    EXPECT_EQ(r.json("try.json")["Game"], 3);
    // The message and its frame are erased; nothing else was touched.
    EXPECT_EQ(differing(r.picture("before.png"), r.picture("gone.png")), 0);
    // A key left waiting ends the next one as soon as the button is up.
    EXPECT_EQ(differing(r.picture("before.png"), r.picture("at_once.png")), 0);
    EXPECT_EQ(r.json("at_once.json")["Game"], 3);
    EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
}

TEST(RunnerTri7, TheClickThatClosesHelpTurnsNothingBeneathIt) {
    const std::vector<Tri> dealt = deal();
    const std::string script = kStart + "shot before.png\n" + click(410, 335) +  // Help
                               "shot help.png\ndump help.json\nwait 30000\n"
                               // closes it over triangle 30, held a while
                               "move 320 197\nwait 20\ndown\nwait 5\ndump closing.json\nwait 400\nup\nwait 300\nshot closed.png\ndump closed.json\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    // The frame's white panel and its brown border are up over the board.
    const Picture help = r.picture("help.png");
    EXPECT_GT(help.count(123, 48, 517, 242, 15), 30000);
    EXPECT_EQ(help.at(120, 45), 6);
    EXPECT_EQ(differing(r.picture("before.png"), r.picture("closed.png")), 0);
    const std::vector<Tri> closed = board_of(r.json("closed.json"));
    for (int i = 0; i < 49; ++i) EXPECT_EQ(closed[i].corner, dealt[i].corner) << i;
    // Thirty seconds on the page add one second to the clock.
    const nlohmann::json open = r.json("help.json"), after = r.json("closing.json");
    EXPECT_EQ(after["Bonus_time_sec"].get<int>() - open["Bonus_time_sec"].get<int>(), 1);
}

// Where each number of a triangle is written, slot by slot.
std::array<std::pair<int, int>, 3> number_points(int index) {
    const auto [cx, cy] = inside(index);
    if (cy % 40 == 37) {  // upright, top point 27 above
        const int y = cy - 27;
        return {{{cx, y + 14}, {cx - 17, y + 32}, {cx + 17, y + 32}}};
    }
    const int y = cy + 27;
    return {{{cx - 17, y - 31}, {cx, y - 14}, {cx + 17, y - 31}}};
}

TEST(RunnerTri7, TheBoardAndAPressedTriangleLookAsDrawn) {
    const std::vector<Tri> dealt = deal();
    const std::string script = kStart + "shot board.png\nmove 320 37\nwait 20\ndown\nwait 100\nshot pressed.png\nup\nwait 300\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    const Picture board = r.picture("board.png");

    // The apex triangle: black outline, light cyan inside, light upper left
    // and dark lower right bevels; the inverted one below it has its light
    // side on top.
    const struct {
        int x, y, normal, pressed;
    } pixels[] = {
        {320, 10, 1, 1},   {360, 50, 1, 1},  {320, 35, 11, 11},  // outline, fill
        {319, 12, 15, 8},  {321, 12, 8, 11}, {320, 49, 8, 15},   // left, right, base
        {320, 51, 15, 15}, {319, 88, 8, 8},  {321, 88, 8, 8},    // triangle 46, not pressed
        {320, 90, 1, 1},   {40, 290, 1, 1},  {600, 290, 1, 1},  {320, 291, 0, 0},
    };
    const Picture pressed = r.picture("pressed.png");
    for (const auto& p : pixels) {
        EXPECT_EQ(board.at(p.x, p.y), p.normal) << p.x << ", " << p.y;
        EXPECT_EQ(pressed.at(p.x, p.y), p.pressed) << "pressed " << p.x << ", " << p.y;
    }
    EXPECT_GT(board.count(460, 298, 540, 322, 15), 50) << "the title";
    EXPECT_GT(board.count(56, 318, 176, 340, 7), 100) << "the clock panel";

    // Every number is a black digit centred at its place: the same digit
    // looks the same wherever it stands, different digits differ.
    std::map<int, std::vector<bool>> glyphs;
    for (int i = 0; i < 49; ++i) {
        const auto points = number_points(i);
        for (int slot = 0; slot < 3; ++slot) {
            std::vector<bool> bits;
            for (int y = points[slot].second - 5; y <= points[slot].second + 5; ++y)
                for (int x = points[slot].first - 5; x <= points[slot].first + 5; ++x) bits.push_back(board.at(x, y) == 1);
            ASSERT_GT(std::count(bits.begin(), bits.end(), true), 5) << i << "/" << slot;
            const int digit = dealt[i].corner[slot];
            if (glyphs.count(digit)) {
                EXPECT_EQ(bits, glyphs[digit]) << "digit " << digit << " of " << i << "/" << slot;
            } else {
                for (const auto& [other, seen] : glyphs) EXPECT_NE(bits, seen) << digit << " and " << other;
                glyphs[digit] = bits;
            }
        }
    }
    EXPECT_GE(glyphs.size(), 3u);
}

}  // namespace
