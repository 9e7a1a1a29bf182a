// save_score_test.cpp: where a solving time lands in the best times, and what
// the keys of the name entry make of the name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "scores/hi_score.h"
#include "scores/save_score.h"
#include "support/temp_dir.h"
#include "support/test_host.h"
#include "ui/clock.h"
#include "ui/shared.h"

namespace fs = std::filesystem;

namespace {

// Extended keys are single codes above 255, 256 plus a second code, so they cannot be mistaken for
// a character: kLeft is 331, and kDelete, 339, is 256 + 83. That is why the key lists hold int,
// not char.
enum : int { kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9, kLeft = 256 + 75, kDelete = 339 };

// Column c holds the times 100, 200, ..., 800 (plus c, so a column that moves
// by mistake shows) and the names "c1".."c8".
void fill_table() {
    // A save ranks its time into the table on disk: none, so this one counts.
    std::error_code ignored;
    // The overload with an error code does not throw when there is no file to remove.
    std::filesystem::remove("QBX.SAV", ignored);
    // The strcpy below writes three bytes of each name, so zeroing first clears what a longer name
    // of an earlier case left behind it.
    std::memset(hi_score, 0, sizeof hi_score);
    for (int place = 0; place < 8; ++place)
        for (int column = 0; column < 3; ++column) {
            // Place 2 of column 1 gets 100 * 3 + 1 = 301 and the name "23": the column counted
            // from 1, then the place counted from 1.
            hi_score[place].time[column] = static_cast<int16_t>(100 * (place + 1) + column);
            const std::string name = std::to_string(column + 1) + std::to_string(place + 1);
            std::strcpy(hi_score[place].name[column], name.c_str());
        }
}

// Every test works in a temporary folder of its own, so the score file it writes by relative name
// meets no other, and starts from the table of fill_table.
class SaveScore : public ::testing::Test {
protected:
    // The order matters: the old folder is noted before it is left, Load runs once the new folder
    // is current, and the table is filled last because Load replaces hi_score.
    void SetUp() override {
        home_ = fs::current_path();
        dir_ = make_temp_dir("qbx-save-score");
        fs::current_path(dir_);
        Load();  // as start-up does: the folder the saves write in
        test_host_graphics();  // a fresh keyboard, and no window closed
        fill_table();
    }
    // The folder is left before it is removed, since some systems refuse to delete the current
    // one. The host and Game are put back so that nothing leaks into the next test.
    void TearDown() override {
        fs::current_path(home_);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        test_host_reset();
        Game = 0;
    }

    // The keys arrive while the entry waits, after the buffer was emptied.
    static void type_later(const std::vector<int>& keys) {
        // The 20 ms count from the host's present time, so this is called right before Save_score.
        // Keys available at once would be thrown away with the old ones.
        test_host.queued_from_ms = test_host.now_ms + 20;
        for (int key : keys) test_host_key(key);
    }

    // Save_score takes no arguments: the puzzle and the time reach it through these globals, and
    // the keys must be queued before the call because it returns when the entry is over.
    static void play(int16_t game, int16_t minutes, int16_t seconds, const std::vector<int>& keys) {
        Game = game;
        Bonus_time_min = minutes;
        Bonus_time_sec = seconds;
        type_later(keys);
        Save_score();
    }

    static std::vector<int16_t> times(int column) {
        std::vector<int16_t> out;
        // The braces make a plain int16_t copy, so that push_back, which takes a reference, is not
        // bound to the field itself. The EXPECT_EQ lines below do the same.
        for (int place = 0; place < 8; ++place) out.push_back(int16_t{hi_score[place].time[column]});
        return out;
    }
    static std::vector<std::string> names(int column) {
        std::vector<std::string> out;
        for (int place = 0; place < 8; ++place) out.emplace_back(hi_score[place].name[column]);
        return out;
    }

    // Both corners belong to the area, so 0, 0, 639, 349 covers all 640 * 350 pixels of page 0.
    static int count(int left, int top, int right, int bottom, uint8_t colour) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += pc_screen.pages[0][y][x] == colour;
        return n;
    }

    fs::path home_, dir_;
};

TEST_F(SaveScore, ATimeTakesItsPlaceAndLowerEntriesMoveDown) {
    // The time is 100 * minutes + seconds. 3, 0 gives 300, which ties with the third entry and
    // lands behind it; 7, 99 gives 799 and beats just the eighth, 800. In each case the old eighth
    // entry drops off the end.
    struct Case {
        int16_t minutes, seconds;
        std::vector<int16_t> times;
        std::vector<std::string> names;
    };
    // Slide 5's column of the table above.
    const Case cases[] = {
        {3, 0, {100, 200, 300, 300, 400, 500, 600, 700}, {"11", "12", "13", "new", "14", "15", "16", "17"}},
        {0, 99, {99, 100, 200, 300, 400, 500, 600, 700}, {"new", "11", "12", "13", "14", "15", "16", "17"}},
        {7, 99, {100, 200, 300, 400, 500, 600, 700, 799}, {"11", "12", "13", "14", "15", "16", "17", "new"}},
        {1, 1, {100, 101, 200, 300, 400, 500, 600, 700}, {"11", "new", "12", "13", "14", "15", "16", "17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(100 * c.minutes + c.seconds);
        // The case before has saved its table, so both the table and the file must go back to the
        // start.
        fill_table();
        play(1, c.minutes, c.seconds, {'n', 'e', 'w', kEnter});
        EXPECT_EQ(times(0), c.times);
        EXPECT_EQ(names(0), c.names);
        for (int column = 1; column < 3; ++column) {
            EXPECT_EQ(times(column)[7], 800 + column) << "the other columns stay";
            EXPECT_EQ(names(column)[3], std::to_string(column + 1) + "4");
        }
        // Load overwrites hi_score from the file, so the check after it is of what was written to
        // disk, not of what stayed in memory.
        ASSERT_EQ(Load(), 0) << "the table was saved";
        EXPECT_EQ(times(0), c.times);
    }
}

TEST_F(SaveScore, PlayedPuzzleChoosesTheColumn) {
    // Game 3 takes column 2, one less than its number. 250 falls between 202 and 302, so it
    // becomes third and 302 moves to fourth.
    play(3, 2, 50, {'T', kEnter});
    EXPECT_EQ(int16_t{hi_score[2].time[2]}, 250);
    EXPECT_STREQ(hi_score[2].name[2], "T");
    EXPECT_EQ(int16_t{hi_score[3].time[2]}, 302);
    EXPECT_EQ(times(0), (std::vector<int16_t>{100, 200, 300, 400, 500, 600, 700, 800}));
    EXPECT_EQ(times(1), (std::vector<int16_t>{101, 201, 301, 401, 501, 601, 701, 801}));
}

// No place: no change, no name entry (the key stays unread) and no save.
TEST_F(SaveScore, TimesThatEarnNoPlaceChangeNothing) {
    struct Case {
        const char* what;
        int16_t game, minutes, seconds;
        bool empty_table;
    };
    // A tie with the eighth is not enough, and 9999 ties with an empty place. 400 minutes make
    // 40000, which does not fit in int16_t and would wrap to a negative number that beats
    // everything. For games 0 and 4 the time of 1 would come first, so the game number alone must
    // keep it out.
    const Case cases[] = {
        {"equal to the eighth", 1, 8, 0, false},
        {"equal to the eighth of Tri 7", 3, 8, 2, false},
        {"slower than the eighth", 2, 9, 0, false},
        {"9999 on an empty table", 1, 99, 99, true},
        {"past 99:99 on an empty table", 1, 400, 0, true},
        {"no puzzle running", 0, 0, 1, false},
        {"no such puzzle", 4, 0, 1, false},
    };
    for (const Case& c : cases) {
        fill_table();
        if (c.empty_table) reset_empty_table();
        unsigned char before[sizeof hi_score];
        std::memcpy(before, hi_score, sizeof hi_score);
        // With one colour over the whole page, any drawing in another colour lowers the count
        // below.
        std::memset(pc_screen.pages[0], 6, sizeof pc_screen.pages[0]);
        play(c.game, c.minutes, c.seconds, {'x'});
        EXPECT_EQ(std::memcmp(before, hi_score, sizeof hi_score), 0) << c.what;
        EXPECT_EQ(count(0, 0, 639, 349, 6), 640 * 350) << c.what << ": the screen is untouched";
        EXPECT_FALSE(fs::exists("QBX.SAV")) << c.what;
        // Reading the key shows that the entry did not empty the buffer, and also leaves it empty
        // for the next case.
        EXPECT_EQ(getch(), 'x') << c.what;
    }
}

TEST_F(SaveScore, AnEmptyPlaceIsBeatenByAnyTime) {
    reset_empty_table();
    // 9998 is the slowest time that still beats the 9999 of an empty place. The table is not
    // refilled before the second call, so 0 must push 9998 down to second.
    play(2, 99, 98, {kEnter});
    EXPECT_EQ(int16_t{hi_score[0].time[1]}, 9998);
    play(2, 0, 0, {kEnter});
    EXPECT_EQ(times(1), (std::vector<int16_t>{0, 9998, 9999, 9999, 9999, 9999, 9999, 9999}));
}

// The screen as documented, drawn item by item on page 1, against what the
// entry left on page 0: "Abc", then Backspace took the "c" away again.
TEST_F(SaveScore, NameEntryScreen) {
    // The expected page is cleared before it is drawn, so any pixel of this colour that the entry
    // fails to clear counts as a difference.
    std::memset(pc_screen.pages[0], 6, sizeof pc_screen.pages[0]);
    play(2, 1, 50, {'A', 'b', 'c', kBackspace, kEnter});  // 150: second in Equal 6's column
    ASSERT_EQ(int16_t{hi_score[1].time[1]}, 150);

    // Font, alignment and colour are set afresh here, so the expected picture does not depend on
    // what Save_score left in force.
    setactivepage(1);
    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    setcolor(15);
    rectangle(257, 95, 383, 115);
    outtextxy(320, 80, "Please enter your name:");
    outtextxy(320, 130, "Equals 6");
    outtextxy(320, 145, "2cd Place");
    setcolor(13);
    // Characters stand 9 pixels apart: 272, then 281, and the erased "c" would have been at 290.
    // Each is 8 pixels wide around its centre, so "A" covers x 268 to 275 and the area from 286 on
    // must be empty.
    outtextxy(272, 105, "A");
    outtextxy(281, 105, "b");
    setactivepage(0);

    // Counting the differences gives one failure for the whole screen instead of one for every
    // wrong pixel.
    int differing = 0;
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x) differing += pc_screen.pages[0][y][x] != pc_screen.pages[1][y][x];
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(count(257, 95, 383, 95, 15), 127) << "the frame's top edge";
    EXPECT_GT(count(268, 101, 275, 108, 13), 0);
    EXPECT_EQ(count(286, 96, 382, 114, 13), 0) << "the erased third character";
}

TEST_F(SaveScore, PlaceLabels) {
    const char* const labels[] = {"1st", "2cd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    for (int place = 1; place <= 8; ++place) {
        fill_table();
        // Place 3 plays 2, 99, which is 299, one less than the old third entry of 300.
        play(1, static_cast<int16_t>(place - 1), 99, {kEnter});  // just ahead of the old entry
        ASSERT_EQ(int16_t{hi_score[place - 1].time[0]}, 100 * place - 1);
        // Text centred on y 145 and 8 pixels high fills rows 141 to 148; the end pointer is the
        // start of row 149. The rows are copied at full width, so a stray pixel beside the label
        // fails too.
        const std::vector<uint8_t> shown(&pc_screen.pages[0][141][0], &pc_screen.pages[0][149][0]);

        setactivepage(1);
        cleardevice();
        setcolor(15);
        outtextxy(320, 145, (std::string(labels[place - 1]) + " Place").c_str());
        setactivepage(0);
        EXPECT_EQ(shown, std::vector<uint8_t>(&pc_screen.pages[1][141][0], &pc_screen.pages[1][149][0]))
            << labels[place - 1];
    }
}

TEST_F(SaveScore, KeysMakeTheName) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* name;
    };
    // Codes 32 to 122 are stored, while Enter and Esc end the entry; the other codes tried here
    // take one character away. After twelve characters the next key ends the entry whatever it is,
    // and is not stored: "M" ends it, and "N" and Enter are left over. In the last case eleven
    // letters less one, plus "Y" and "Z", make twelve, so "X" ends it.
    const Case cases[] = {
        {"Enter with nothing typed", {kEnter}, ""},
        {"Esc still records", {'A', 'l', kEsc}, "Al"},
        {"space to z", {' ', '!', '0', 'A', '[', '_', '`', 'z', kEnter}, " !0A[_`z"},
        {"twelve, then any key ends", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', kEnter},
         "ABCDEFGHIJKL"},
        {"twelve, then Backspace ends", {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', kBackspace, 'X',
                                         kEnter}, "123456789012"},
        {"Backspace erases the last", {'A', 'b', 'c', kBackspace, 'd', kEnter}, "Abd"},
        {"Backspace on nothing", {kBackspace, kBackspace, 'A', kEnter}, "A"},
        {"{ erases", {'A', 'b', '{', kEnter}, "A"},
        {"| } ~ erase", {'W', 'x', 'y', 'z', '|', '}', '~', kEnter}, "W"},
        {"codes above 126 erase", {'A', 'b', 127, 200, 'c', kEnter}, "c"},
        {"Tab erases", {'A', 'b', kTab, kEnter}, "A"},
        {"extended keys erase", {'A', 'b', 'c', kLeft, kDelete, kEnter}, "A"},
        {"twelve, then Enter", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', kEnter}, "ABCDEFGHIJKL"},
        {"erasing frees room", {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', kBackspace, 'Y', 'Z', 'X'},
         "ABCDEFGHIJYZ"},
    };
    for (const Case& c : cases) {
        fill_table();
        play(1, 0, 30, c.keys);
        EXPECT_STREQ(hi_score[0].name[0], c.name) << c.what;
        EXPECT_EQ(int16_t{hi_score[0].time[0]}, 30) << c.what;
        EXPECT_EQ(kbhit(), 0) << c.what << ": keys left after the entry are discarded";
    }
}

TEST_F(SaveScore, KeysWaitingBeforeTheEntryAreDiscarded) {
    // Unlike type_later, these are in the buffer before Save_score starts. If they were kept, the
    // name would read "oldN".
    keyboard_push('o');
    keyboard_push('l');
    keyboard_push('d');
    play(1, 0, 30, {'N', kEnter});
    EXPECT_STREQ(hi_score[0].name[0], "N");
}

// strcpy's way: a shorter name leaves the rest of the field as it was, and
// nothing is written past the field's 13 bytes.
TEST_F(SaveScore, NamesStayInsideTheirField) {
    std::strcpy(hi_score[0].name[0], "ABCDEFG");
    play(1, 0, 30, {'Z', kEnter});
    // The string is built with a length of 8 to look past the terminator: "Z" and its zero replace
    // "A" and "B", and "CDEFG" remains.
    EXPECT_EQ(std::string(hi_score[0].name[0], 8), std::string("Z\0CDEFG\0", 8));
    EXPECT_STREQ(hi_score[1].name[0], "ABCDEFG");

    fill_table();
    std::memset(hi_score[0].name[0], '#', kNameBytes);  // no terminator in the field
    // Twelve letters and the terminator fill the 13 bytes exactly, so one byte more would spoil
    // the neighbouring name, checked below.
    play(1, 0, 30, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M'});
    EXPECT_STREQ(hi_score[0].name[0], "ABCDEFGHIJKL");
    EXPECT_STREQ(hi_score[1].name[0], "############") << "moved down, cut at twelve";
    EXPECT_STREQ(hi_score[0].name[1], "21") << "the next field is untouched";
    EXPECT_STREQ(hi_score[1].name[1], "22");
}

// The window closing during the entry keeps what was typed so far.
TEST_F(SaveScore, ClosingTheWindowKeepsTheName) {
    // play is not used because the close must be queued after the keys and before Save_score. No
    // Enter is sent: the closing itself has to end the entry.
    Game = 1;
    Bonus_time_min = 0;
    Bonus_time_sec = 45;
    test_host.queued_from_ms = test_host.now_ms + 20;
    test_host_key('J');
    test_host_key('o');
    test_host_close();
    Save_score();
    EXPECT_STREQ(hi_score[0].name[0], "Jo");
    ASSERT_EQ(Load(), 0);
    EXPECT_STREQ(hi_score[0].name[0], "Jo");
}

}  // namespace
