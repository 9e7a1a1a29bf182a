// slide5_test.cpp: Slide 5 played through the runner, from the menu to the
// best-times file: a whole game solved by clicks, Check and Quit on right and
// wrong boards, the help page's closing click, a drag, and the sum panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "support/runner.h"

namespace {

// A fixed start time fixes the random seed, so every run gets the same board.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};
// A press comes a little after the pointer reaches its place, as a player's
// does: a move and a press at one instant may be taken by the polls after the
// loop has read the position.
std::string press(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown\nwait 50\nup\nwait 200\n";
}
// From start-up through the menu's "Slide 5" button into the game.
const std::string kStart = "wait 500\n" + press(160, 132) + "wait 300\n";

// Cell p = 5c + r, as the board is stored.
using Board = std::array<int, 25>;

Board board_of(const nlohmann::json& grid) {
    Board b{};
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) b[5 * c + r] = grid.at(c).at(r).get<int>();
    return b;
}

bool lines_right(const Board& b, int target) {
    for (int i = 0; i < 5; ++i) {
        int column = 0, row = 0;
        for (int j = 0; j < 5; ++j) {
            column += b[5 * i + j];
            row += b[5 * j + i];
        }
        if (column != target || row != target) return false;
    }
    return true;
}

// Arrow buttons 30 + r left, 35 + r right, 40 + c up, 45 + c down: where the
// content of cell p goes.
int moved_to(int arrow, int p) {
    int c = p / 5, r = p % 5;
    const int line = (arrow - 30) % 5;
    switch ((arrow - 30) / 5) {
        case 0: if (r == line) c = (c + 4) % 5; break;
        case 1: if (r == line) c = (c + 1) % 5; break;
        case 2: if (c == line) r = (r + 4) % 5; break;
        default: if (c == line) r = (r + 1) % 5; break;
    }
    return 5 * c + r;
}

int inverse(int arrow) { return (arrow - 30) % 10 < 5 ? arrow + 5 : arrow - 5; }

std::string click_arrow(int arrow) {
    const int line = (arrow - 30) % 5;
    int x, y;
    switch ((arrow - 30) / 5) {
        case 0: x = 160, y = 105 + 30 * line; break;
        case 1: x = 480, y = 105 + 30 * line; break;
        case 2: x = 240 + 40 * line, y = 45; break;
        default: x = 240 + 40 * line, y = 285; break;
    }
    return press(x, y);
}

// Brings one board to another of the same numbers with the arrows, one cell
// at a time, by conjugated 3-cycles: row 0 left, column 0 up, row 0 right,
// column 0 down moves the contents of cells (1,0) -> (0,0) -> (0,1) -> (1,0)
// and leaves every other cell alone.
struct Solver {
    Board board;
    std::vector<int> arrows;

    void play(int arrow) {
        Board next{};
        for (int p = 0; p < 25; ++p) next[moved_to(arrow, p)] = board[p];
        board = next;
        arrows.push_back(arrow);
    }

    // Contents of x -> y, y -> z, z -> x.
    bool cycle(int x, int y, int z) {
        const std::array<int, 4> commutator = {30, 40, 35, 45};
        const int a = 5, b = 0, c = 1;  // (1,0) -> (0,0) -> (0,1)
        // Breadth-first over where the three cells are taken by a setup.
        struct Node {
            int x, y, z, from, arrow;
        };
        std::vector<Node> nodes = {{x, y, z, -1, 0}};
        std::vector<bool> seen(25 * 25 * 25);
        seen[(x * 25 + y) * 25 + z] = true;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Node n = nodes[i];
            const bool forward = (n.x == a && n.y == b && n.z == c) || (n.x == b && n.y == c && n.z == a) ||
                                 (n.x == c && n.y == a && n.z == b);
            const bool backward = (n.x == a && n.y == c && n.z == b) || (n.x == c && n.y == b && n.z == a) ||
                                  (n.x == b && n.y == a && n.z == c);
            if (forward || backward) {
                std::deque<int> setup;
                for (int j = static_cast<int>(i); nodes[j].from >= 0; j = nodes[j].from) setup.push_front(nodes[j].arrow);
                for (int arrow : setup) play(arrow);
                if (forward) {
                    for (int arrow : commutator) play(arrow);
                } else {
                    for (int k = 3; k >= 0; --k) play(inverse(commutator[k]));
                }
                for (auto it = setup.rbegin(); it != setup.rend(); ++it) play(inverse(*it));
                return true;
            }
            for (int arrow = 30; arrow <= 49; ++arrow) {
                const Node m = {moved_to(arrow, n.x), moved_to(arrow, n.y), moved_to(arrow, n.z), static_cast<int>(i),
                                arrow};
                const int key = (m.x * 25 + m.y) * 25 + m.z;
                if (!seen[key]) {
                    seen[key] = true;
                    nodes.push_back(m);
                }
            }
        }
        return false;
    }

    bool solve(const Board& target) {
        for (int p = 0; p < 25; ++p) {
            if (board[p] == target[p]) continue;
            int q = p + 1;
            while (q < 25 && board[q] != target[p]) ++q;
            if (q == 25) return false;
            int z = p + 1;
            while (z < 25 && z == q) ++z;
            if (z < 25) {
                if (!cycle(q, p, z)) return false;
                continue;
            }
            // The last two are swapped: a swap of two equal numbers among the
            // placed cells makes the whole an even arrangement.
            int w1 = -1, w2 = -1;
            for (int i = 0; i < p && w1 < 0; ++i)
                for (int j = i + 1; j < p; ++j)
                    if (target[i] == target[j]) {
                        w1 = i, w2 = j;
                        break;
                    }
            if (w1 < 0 || !cycle(p, q, w1) || !cycle(w1, p, w2)) return false;
        }
        return board == target;
    }
};

std::string script_of(const std::vector<int>& arrows) {
    std::string script;
    for (int arrow : arrows) script += click_arrow(arrow);
    return script;
}

// The first run: the board the game deals for kWhen.
struct Dealt {
    Board n, s;
    int score;
};
Dealt deal() {
    const ScriptResult r = run_script(ScriptRun{kStart, kWhen});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.dump["Game"], 1);
    return {board_of(r.dump["N"]), board_of(r.dump["S"]), r.dump["SCORE"].get<int>()};
}

int16_t le16(const std::string& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
int32_t le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int32_t>(v);
}

// "CORRECT !!" and "Click to continue..." are centred at (320, 309).
int message_pixels(const Picture& p) { return p.count(240, 304, 400, 314, 15); }

// Into the game and the clicks that bring the dealt board to its solution.
std::string solving_script() {
    const Dealt dealt = deal();
    EXPECT_FALSE(lines_right(dealt.n, dealt.score)) << "this start time deals a solved board";
    Solver solver{dealt.n, {}};
    EXPECT_TRUE(solver.solve(dealt.s));
    EXPECT_TRUE(lines_right(solver.board, dealt.score));
    return kStart + script_of(solver.arrows);
}

TEST(RunnerSlide5, AGameSolvedByClicksIsRecordedInColumnOne) {
    const std::string script = solving_script() +
                               "shot solved.png\n" + press(500, 335) +  // Check
                               "shot correct.png\ndump correct.json\n"
                               "wait 2500\ntype \"Ada\"\nkey Enter\nwait 1000\n";
    ScriptRun run{script, kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json at_check = r.json("correct.json");
    EXPECT_TRUE(lines_right(board_of(at_check["N"]), at_check["SCORE"].get<int>()));
    // After all those moves the grid and its sums look exactly as the same
    // numbers drawn once, when giving up shows them: no pixel of an old
    // number or sum is left.
    const ScriptResult gave_up = run_script(ScriptRun{kStart + press(590, 335), kWhen});
    const Picture solved = r.picture("solved.png");
    int differing = 0;
    for (int y = 65; y <= 265; ++y)
        for (int x = 185; x <= 455; ++x) differing += solved.at(x, y) != gave_up.shot.at(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(message_pixels(solved), 0);
    EXPECT_GT(message_pixels(r.picture("correct.png")), 20) << "CORRECT !!";

    const int16_t time = static_cast<int16_t>(100 * at_check["Bonus_time_min"].get<int>() +
                                              at_check["Bonus_time_sec"].get<int>());
    EXPECT_GT(time, 0);
    const std::string sav = r.game_file("QBX.SAV");
    ASSERT_EQ(sav.size(), 458u);
    EXPECT_EQ(sav.substr(0, 4), std::string("Q&X\x02", 4));
    const size_t place1 = 4;  // records of 45 bytes: three names of 13, then three times
    EXPECT_EQ(std::string(sav.c_str() + place1), "Ada");
    EXPECT_EQ(le16(sav, place1 + 39), time) << "Slide 5's column";
    EXPECT_EQ(le16(sav, place1 + 41), 9999);
    EXPECT_EQ(le16(sav, place1 + 43), 9999);
    for (int place = 2; place <= 8; ++place)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(le16(sav, 4 + 45 * (place - 1) + 39 + 2 * column), 9999) << place << ", " << column;
    EXPECT_EQ(le32(sav, 454), time + 23 * 9999);

    // Back in the menu, place 1 of the Slide 5 column shows the name.
    EXPECT_EQ(r.dump["Game"], 0);
    EXPECT_GT(r.shot.count(90, 160, 150, 170, 11), 0);
}

TEST(RunnerSlide5, QuitOnASolvedBoardCountsAsSolved) {
    ScriptRun run{solving_script() + press(590, 335) +  // Quit
                      "shot correct.png\nwait 2500\ntype \"Bo\"\nkey Enter\nwait 1000\n",
                  kWhen};
    run.timeout_seconds = 120;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(message_pixels(r.picture("correct.png")), 20) << "CORRECT !!";
    const std::string sav = r.game_file("QBX.SAV");
    ASSERT_EQ(sav.size(), 458u);
    EXPECT_EQ(std::string(sav.c_str() + 4), "Bo");
    EXPECT_LT(le16(sav, 4 + 39), 9999);
}

TEST(RunnerSlide5, CheckOnAWrongBoardGoesOnAndQuitShowsTheSolutionRecordingNothing) {
    const Dealt dealt = deal();
    ASSERT_FALSE(lines_right(dealt.n, dealt.score));
    const std::string script = kStart +
                               "shot before.png\n" + press(500, 335) +  // Check
                               "wait 1500\nshot checked.png\ndump checked.json\n" + press(590, 335) +  // Quit
                               "shot gave_up.png\ndump gave_up.json\n" + press(320, 200) + "wait 1000\n";
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    // Check changed nothing but its own animation; the clock went on.
    const nlohmann::json checked = r.json("checked.json");
    EXPECT_EQ(checked["Game"], 1);
    EXPECT_EQ(board_of(checked["N"]), dealt.n);
    EXPECT_GT(checked["Bonus_time_sec"].get<int>(), 1);
    const Picture before = r.picture("before.png");
    const Picture after_check = r.picture("checked.png");
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 640; ++x) differing += before.at(x, y) != after_check.at(x, y);
    EXPECT_EQ(differing, 0) << "above the clock and the buttons";
    EXPECT_EQ(message_pixels(after_check), 0);

    EXPECT_EQ(board_of(r.json("gave_up.json")["N"]), dealt.s);
    EXPECT_EQ(message_pixels(before), 0);
    const Picture shown = r.picture("gave_up.png");
    EXPECT_GT(message_pixels(shown), 20) << "Click to continue...";

    // All twenty sums now read the target: the same light cyan pixels in a
    // box around each sum's centre, and nothing else of that colour nearby.
    std::vector<std::pair<int, int>> centres;
    for (int i = 0; i < 5; ++i) {
        centres.push_back({200, 105 + 30 * i});
        centres.push_back({440, 105 + 30 * i});
        centres.push_back({240 + 40 * i, 75});
        centres.push_back({240 + 40 * i, 255});
    }
    auto sum_box = [&](const Picture& p, std::pair<int, int> centre) {
        std::vector<bool> bits;
        for (int y = centre.second - 7; y <= centre.second + 7; ++y)
            for (int x = centre.first - 17; x <= centre.first + 17; ++x) bits.push_back(p.at(x, y) == 11);
        return bits;
    };
    const std::vector<bool> first = sum_box(shown, centres[0]);
    EXPECT_GT(std::count(first.begin(), first.end(), true), 10);
    for (const auto& centre : centres)
        EXPECT_EQ(sum_box(shown, centre), first) << "sum at " << centre.first << ", " << centre.second;

    EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
    EXPECT_EQ(r.dump["Game"], 0) << "the click went back to the menu";
}

TEST(RunnerSlide5, TheClickThatClosesHelpPressesTheArrowBeneathIt) {
    const Dealt dealt = deal();
    const std::string script = kStart +
                               press(410, 335) +  // Help
                               "dump help_open.json\n"
                               "move 160 135\ndown\nwait 400\nup\nwait 300\n";  // closes it over row 1's left arrow
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(board_of(r.json("help_open.json")["N"]), dealt.n) << "the Help click moved nothing";
    Board shifted = dealt.n;
    for (int c = 0; c < 5; ++c) shifted[5 * c + 1] = dealt.n[5 * ((c + 1) % 5) + 1];
    EXPECT_EQ(board_of(r.dump["N"]), shifted);
    EXPECT_EQ(r.dump["Game"], 1);
}

TEST(RunnerSlide5, AButtonHeldFromEmptySpaceOntoAnArrowPressesIt) {
    const Dealt dealt = deal();
    const std::string script = kStart +
                               "move 600 200\nwait 20\ndown\nwait 100\n"
                               "move 240 285\nwait 100\nup\nwait 300\n";  // onto column 0's down arrow
    const ScriptResult r = run_script(ScriptRun{script, kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    Board shifted = dealt.n;
    for (int row = 0; row < 5; ++row) shifted[row] = dealt.n[(row + 4) % 5];
    EXPECT_EQ(board_of(r.dump["N"]), shifted);
}

TEST(RunnerSlide5, TheSumPanelShowsTheTargetRightAlignedInFourCells) {
    // Where the clock stands when the game is dealt; it counts the seconds
    // of the time of day, which turn at whole seconds of the run.
    const ScriptResult dealt = run_script(ScriptRun{kStart, kWhen});
    ASSERT_EQ(dealt.status, 0) << dealt.err;
    const int score = dealt.dump["SCORE"].get<int>();
    const int clock = dealt.dump["Bonus_time_sec"].get<int>();
    const int now = dealt.dump["time_ms"].get<int>();
    ASSERT_LT(clock, score);
    // Let the clock reach the target's value in seconds: its last two cells
    // then show the same two digits as the panel's sum.
    const int wait = (now / 1000 + score - clock) * 1000 + 500 - now;
    const ScriptResult r = run_script(ScriptRun{kStart + "wait " + std::to_string(wait) + "\n", kWhen});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.dump["Bonus_time_min"], 0);
    ASSERT_EQ(r.dump["Bonus_time_sec"], score) << "wait tuned to the clock";

    // Cell column k starts at x = 8 (k - 1), row j at y = 14 (j - 1).
    auto cell = [&](int column, int row) {
        std::vector<uint8_t> pixels;
        for (int y = 14 * (row - 1); y < 14 * row; ++y)
            for (int x = 8 * (column - 1); x < 8 * column; ++x) pixels.push_back(r.shot.at(x, y));
        return pixels;
    };
    const std::vector<uint8_t> blank(8 * 14, 0);
    EXPECT_EQ(cell(17, 23), blank);
    EXPECT_EQ(cell(18, 23), blank);
    EXPECT_NE(cell(19, 23), blank);
    EXPECT_EQ(cell(19, 23), cell(20, 24)) << "tens digit, as in the clock's 00:" << score;
    EXPECT_EQ(cell(20, 23), cell(21, 24)) << "units digit";
}

}  // namespace
