// day_deals_test.cpp: the day's deals: every date of the range has a start
// within it, seeded as no other date, whose boards no other date deals; the
// dates' bounds; the history of the days as text, merged, counted and kept
// in its file by two copies at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "daily/day.h"
#include "daily/history.h"
#include "daily/history_file.h"
#include "recordings/recording_fields.h"
#include "shell/first_deal.h"
#include "support/temp_dir.h"

namespace {

// Checks the numbering of days, their seeds and deals, and the history of results as text, as
// merged lists, as figures and as a file. The first tests take each day number to its start
// second, its text and its seed and back, and deal all three puzzles for it. The history tests
// share the four results of sample() and mostly compare histories through history_text, which
// needs set_puzzle_words called first. The last test works in a temporary folder made the current
// one, because HistoryFile is given no path.
TEST(DayDeals, EveryDateStartsWithinItselfOnASeedAndBoardsOfItsOwn) {
    std::set<uint16_t> seeds;
    // Indexed by puzzle number 1 to 3; slot 0 stays empty.
    std::map<std::string, int32_t> boards[4];
    for (int32_t day = 0; day < kDayCount; ++day) {
        // day_of_calendar accepts a second within the date, while day_of_start accepts the exact
        // start alone, so the start has to pass both.
        const int64_t start = day_start_seconds(day);
        ASSERT_EQ(day_of_calendar(start), day) << day_text(day);
        int32_t back = -1;
        ASSERT_TRUE(day_of_start(start, &back));
        ASSERT_EQ(back, day);
        ASSERT_EQ(static_cast<uint16_t>(start & 0xFFFF), day_seed(day));
        // The range has 150 * 365 + 37 leap days = 54787 dates, which fit the 65536 values of a
        // 16-bit seed, so no two dates need to share one.
        ASSERT_TRUE(seeds.insert(day_seed(day)).second) << day_text(day);
        std::string error;
        ASSERT_TRUE(day_of_text(day_text(day), &back, &error)) << error;
        ASSERT_EQ(back, day);
        for (int16_t game = 1; game <= 3; ++game) {
            // emplace leaves an existing entry in place and returns it, so on a clash the message
            // can name the earlier date with the same deal.
            const auto [at, fresh] = boards[game].emplace(first_deal_code(game, day_seed(day)), day);
            ASSERT_TRUE(fresh) << "puzzle " << game << ": " << day_text(day) << " deals " << at->first << " as "
                               << day_text(at->second) << " does";
        }
    }
    // A second of a date that is not its start is no day's start.
    int32_t day = 0;
    EXPECT_FALSE(day_of_start(day_start_seconds(100) + 1, &day));
    EXPECT_FALSE(day_of_start(day_start_seconds(0) - 86400, &day));
}

// Two kinds of refusal have their own messages: a real date outside the range, and text that is no
// date in the exact form. 2027-02-29 is of the second kind, as 2027 is no leap year, and so is
// +027-01-04, although it has the right length.
TEST(DayDeals, DatesAreTakenFromTheFirstToTheLastAndNoneBeyondOrMalformed) {
    const struct {
        const char* text;
        int32_t day;  // -1: refused
        const char* error;
    } cases[] = {
        {"2000-01-01", 0, ""},
        {"2149-12-31", kDayCount - 1, ""},
        {"2000-03-01", 60, ""},  // 2000 is a leap year
        {"1999-12-31", -1, "no day's deals on 1999-12-31: the days are from 2000-01-01 to 2149-12-31"},
        {"2150-01-01", -1, "no day's deals on 2150-01-01: the days are from 2000-01-01 to 2149-12-31"},
        {"1900-01-01", -1, "no day's deals on 1900-01-01: the days are from 2000-01-01 to 2149-12-31"},
        {"9999-12-31", -1, "no day's deals on 9999-12-31: the days are from 2000-01-01 to 2149-12-31"},
        {"2027-02-29", -1, "bad date '2027-02-29' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {"2027-13-01", -1, "bad date '2027-13-01' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {"2027-1-04", -1, "bad date '2027-1-04' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {"2027-01-04T10:00:00", -1, "bad date '2027-01-04T10:00:00' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {"", -1, "bad date '' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {"+027-01-04", -1, "bad date '+027-01-04' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
    };
    EXPECT_EQ(day_text(0), kFirstDayText);
    EXPECT_EQ(day_text(kDayCount - 1), kLastDayText);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int32_t day = -1;
        std::string error;
        EXPECT_EQ(day_of_text(c.text, &day, &error), c.day >= 0);
        if (c.day >= 0) {
            EXPECT_EQ(day, c.day);
        }
        // On success the message must still be empty, as it was before the call.
        EXPECT_EQ(error, c.error);
    }
    // One whole day before the first start and one after the last lie just outside the range,
    // where the answer is -1 and not a clamped day.
    EXPECT_EQ(day_of_calendar(day_start_seconds(0) - 86400), -1);
    EXPECT_EQ(day_of_calendar(day_start_seconds(kDayCount - 1) + 86400), -1);
}

int32_t day_of(const char* text) {
    int32_t day = -1;
    std::string error;
    // EXPECT and not ASSERT, since gtest's fatal assertions need a function that returns void; a
    // bad date still fails the test and gives -1.
    EXPECT_TRUE(day_of_text(text, &day, &error)) << error;
    return day;
}

// Four results on three dates, in order of date and then puzzle, as the text form requires. The
// third field is a clock reading, minutes * 100 + seconds, not a count of seconds: 112 is 01:12
// and 305 is 03:05. A reading of -1 stands for a puzzle played but not solved and is written as a
// dash.
std::vector<DayResult> sample() {
    return {{day_of("2027-01-02"), 1, 112, "2A7F-3494-EDEE"},
            {day_of("2027-01-03"), 1, 58, "8024-C8CB-9B51"},
            {day_of("2027-01-03"), 3, -1, "0C1D-77E0-3F9A"},
            {day_of("2027-01-04"), 2, 305, "7A9B-C21B-77E0"}};
}

TEST(DayHistory, ItsTextReadsBackAndDamagedTextIsNoHistory) {
    // Puzzle numbers start at 1, so the words stand for puzzles 1, 2 and 3 in this order.
    set_puzzle_words({"slide5", "equal6", "tri7"});
    const std::string text = history_text(sample());
    EXPECT_EQ(text,
              "quibbex-days 1\n"
              "2027-01-02 slide5 01:12 2A7F-3494-EDEE\n"
              "2027-01-03 slide5 00:58 8024-C8CB-9B51\n"
              "2027-01-03 tri7 - 0C1D-77E0-3F9A\n"
              "2027-01-04 equal6 03:05 7A9B-C21B-77E0\n");
    std::vector<DayResult> back;
    ASSERT_TRUE(history_of_text(text, &back));
    EXPECT_EQ(history_text(back), text);
    EXPECT_TRUE(history_of_text("quibbex-days 1\n", &back));
    EXPECT_TRUE(back.empty());
    // As a Windows editor saves it.
    std::string crlf;
    // Each line end becomes a carriage return and line feed; the reader must accept both forms,
    // while history_text writes the plain line feed again.
    for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_TRUE(history_of_text(crlf, &back));
    EXPECT_EQ(history_text(back), text);

    // Each entry breaks one rule: a known header, a line end after the last result, a known puzzle
    // word, seconds below 60, a code in capitals, a date in range, nothing after the code, dates
    // in rising order, and one result per date and puzzle.
    const char* damaged[] = {
        "",
        "quibbex-days 2\n",
        "quibbex-days 1\n2027-01-02 slide5 01:12 2A7F-3494-EDEE",  // cut short
        "quibbex-days 1\n2027-01-02 slide6 01:12 2A7F-3494-EDEE\n",
        "quibbex-days 1\n2027-01-02 slide5 01:60 2A7F-3494-EDEE\n",
        "quibbex-days 1\n2027-01-02 slide5 01:12 2a7f-3494-edee\n",
        "quibbex-days 1\n1999-12-31 slide5 01:12 2A7F-3494-EDEE\n",
        "quibbex-days 1\n2027-01-02 slide5 01:12 2A7F-3494-EDEE more\n",
        "quibbex-days 1\n2027-01-03 slide5 01:12 2A7F-3494-EDEE\n2027-01-02 slide5 01:12 2A7F-3494-EDEE\n",
        "quibbex-days 1\n2027-01-02 slide5 01:12 2A7F-3494-EDEE\n2027-01-02 slide5 00:12 2A7F-3494-EDEE\n",
    };
    for (const char* bad : damaged) {
        SCOPED_TRACE(bad);
        // Filled beforehand, so the check below proves that a refused text empties the list and
        // leaves no old or half-read results.
        back = sample();
        EXPECT_FALSE(history_of_text(bad, &back));
        EXPECT_TRUE(back.empty());
    }
}

TEST(DayHistory, AMergeKeepsEveryResultAndTheFirstOfEachDateAndPuzzle) {
    std::vector<DayResult> mine = {sample()[0], sample()[2]};
    // The last entry repeats the date and puzzle of the first sample with a better reading, 5
    // against 112. The merge must keep 112, as what counts is which result was there first, and
    // must put the two interleaved lists in order.
    std::vector<DayResult> theirs = {sample()[1], sample()[3], {sample()[0].day, 1, 5, "2A7F-3494-EDEE"}};
    history_merge(&mine, theirs);
    set_puzzle_words({"slide5", "equal6", "tri7"});
    EXPECT_EQ(history_text(mine), history_text(sample()));
}

TEST(DayHistory, TheFiguresCountDaysRunsAndBestTimes) {
    const std::vector<DayResult> results = sample();
    const struct {
        const char* today;
        int run;
    } cases[] = {
        {"2027-01-04", 3},  // played today: three days in a row
        {"2027-01-05", 3},  // not yet today: the run up to yesterday
        {"2027-01-06", 0},  // a day missed
        {"2027-01-03", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        // A run counts dates on which any puzzle was played, ending today or, if today has none
        // yet, yesterday. Seen from 2027-01-03 it is 2, the 2nd and the 3rd, while the days played
        // and best times still cover the whole list, the later 4th included.
        const DayFigures figures = history_figures(results, day_of(c.today));
        EXPECT_EQ(figures.days_played, 3);
        EXPECT_EQ(figures.run, c.run);
        // The smaller reading of puzzle 1, from 112 and 58.
        EXPECT_EQ(figures.best[1], 58);
        EXPECT_EQ(figures.best[2], 305);
        EXPECT_EQ(figures.best[3], -1);  // played, never solved
    }
    EXPECT_EQ(history_figures({}, day_of("2027-01-04")).days_played, 0);
}

std::string read_all(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are in the file, so the comparison is byte for byte.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two copies of the game, each with the history it loaded, save one after
// the other: the second keeps the first's result; a damaged file is kept
// aside, whole, before the first save writes a new history.
TEST(DayHistory, TwoCopiesMergeAndADamagedFileIsKeptAside) {
    set_puzzle_words({"slide5", "equal6", "tri7"});
    const std::filesystem::path dir = make_temp_dir("qbx-days");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    {
        HistoryFile first, second;
        // Both load before either saves, so second knows nothing of first's result and can keep it
        // only by merging with the file when it adds its own.
        first.load();
        second.load();
        EXPECT_FALSE(first.damaged());
        std::string error, aside;
        ASSERT_TRUE(first.add(sample()[0], &error, &aside)) << error;
        // The same date's puzzle played in both: the result saved first stays.
        DayResult again = sample()[0];
        again.reading = 5;
        // add reports success even though the file already has a result for this date and puzzle
        // and keeps that one.
        ASSERT_TRUE(second.add(again, &error, &aside)) << error;
        ASSERT_TRUE(second.add(sample()[3], &error, &aside)) << error;
        EXPECT_EQ(aside, "");
        EXPECT_EQ(read_all(dir / kHistoryFileName), history_text({sample()[0], sample()[3]}));
        EXPECT_EQ(history_text(second.results()), history_text({sample()[0], sample()[3]}));
    }
    // Cut off in the middle of the time, as an unfinished write would leave it.
    const std::string garbage = "quibbex-days 1\n2027-01-02 slide5 01:1";
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // load reads it.
    std::ofstream(dir / kHistoryFileName, std::ios::binary) << garbage;
    {
        HistoryFile history;
        history.load();
        EXPECT_TRUE(history.damaged());
        EXPECT_TRUE(history.results().empty());
        std::string error, aside;
        ASSERT_TRUE(history.add(sample()[1], &error, &aside)) << error;
        EXPECT_EQ(aside, "QBXBAD01.SAV");
        EXPECT_EQ(read_all(dir / aside), garbage);
        // The new history holds just the added result; nothing is salvaged from the damaged text.
        EXPECT_EQ(read_all(dir / kHistoryFileName), history_text({sample()[1]}));
    }
    // Leaves the folder before deleting it, as Windows refuses to remove a process's current
    // directory.
    std::filesystem::current_path(was);
    std::filesystem::remove_all(dir);
}

}  // namespace
