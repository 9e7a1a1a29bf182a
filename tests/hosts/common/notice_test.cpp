// notice_test.cpp: what the game tells its host (host_notice) comes in the
// order of the game, for every puzzle, and a race hands over on that notice
// alone.
#include <gtest/gtest.h>

#include <string>

#include "hosts/common/feed/race.h"
#include "platform/host.h"
#include "puzzles/deal.h"
#include "scores/hi_score.h"
#include "scores/save_score.h"
#include "support/test_host.h"
#include "ui/clock.h"
#include "ui/shared.h"

namespace {

HostNotice dealt(int puzzle, const std::string& code) { return {HostNoticeKind::DealDealt, puzzle, code}; }

TEST(HostNotices, ADealThenItsSolveForEveryPuzzle) {
    for (int16_t puzzle = 1; puzzle <= 3; ++puzzle) {
        SCOPED_TRACE(puzzle);
        test_host_reset();
        Game = puzzle;
        deal_ready(puzzle);
        const std::string code = deal_code();
        // A time the table keeps no place for: the solve is told all the same.
        Bonus_time_min = kEmptyTime / 100;
        Bonus_time_sec = kEmptyTime % 100;
        Save_score();
        ASSERT_EQ(test_host.notices.size(), 2u);
        EXPECT_EQ(test_host.notices[0].kind, HostNoticeKind::DealDealt);
        EXPECT_EQ(test_host.notices[0].puzzle, puzzle);
        EXPECT_EQ(test_host.notices[0].code, code);
        EXPECT_EQ(test_host.notices[1].kind, HostNoticeKind::PuzzleSolved);
        EXPECT_EQ(test_host.notices[1].puzzle, puzzle);
        EXPECT_EQ(test_host.notices[1].code, code);
    }
}

// The race is told of deals that never happened in the game: nothing but the
// notice can have made it hand over.
TEST(HostNotices, ARaceHandsOverAtTheNoticeOfItsPuzzlesDeal) {
    struct Case {
        int watched;
        int handed_puzzle;  // 0: none of the deals below is raced
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 0}}) {
        SCOPED_TRACE(c.watched);
        race_watch(c.watched);
        EXPECT_FALSE(race_hand_over_now());
        race_notice({HostNoticeKind::MenuShown, 0, ""});
        race_notice({HostNoticeKind::PuzzleChosen, 1, ""});
        EXPECT_FALSE(race_hand_over_now());
        race_notice(dealt(1, "AAAA-AAAA-AAAA"));
        race_notice(dealt(2, "BBBB-BBBB-BBBB"));
        race_notice({HostNoticeKind::PuzzleSolved, 2, "BBBB-BBBB-BBBB"});
        if (c.handed_puzzle == 0) {
            EXPECT_FALSE(race_hand_over_now());
            EXPECT_TRUE(race_watching());
            continue;
        }
        EXPECT_TRUE(race_hand_over_now());
        EXPECT_FALSE(race_hand_over_now());  // once
        EXPECT_TRUE(race_handed_over());
        EXPECT_EQ(race_game(), c.handed_puzzle);
        EXPECT_EQ(race_code(), c.handed_puzzle == 1 ? "AAAA-AAAA-AAAA" : "BBBB-BBBB-BBBB");
        // A later deal changes nothing of the race.
        race_notice(dealt(c.handed_puzzle, "CCCC-CCCC-CCCC"));
        EXPECT_EQ(race_code(), c.handed_puzzle == 1 ? "AAAA-AAAA-AAAA" : "BBBB-BBBB-BBBB");
    }
}

// A deal before the watch began is not the one raced.
TEST(HostNotices, ADealBeforeTheWatchIsNotRaced) {
    race_watch(0);
    race_notice(dealt(3, "DDDD-DDDD-DDDD"));
    race_watch(0);
    EXPECT_FALSE(race_hand_over_now());
    race_notice(dealt(2, "EEEE-EEEE-EEEE"));
    EXPECT_TRUE(race_hand_over_now());
    EXPECT_EQ(race_code(), "EEEE-EEEE-EEEE");
}

}  // namespace
