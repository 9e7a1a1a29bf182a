// options_test.cpp: the windowed games' command line as parse_options reads
// it (the programs' own test of it, status and message, is in tests/sdl).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/common/options/options.h"

namespace {

// Holds all that one call of parse_options yields, so that a test can check the result, the
// options and the error text side by side. The argument strings are gone by the time a test reads
// this, so nothing in the options may point into them.
struct Parsed {
    ParseResult result;
    HostOptions options;
    std::string error;
};

// Takes only the words after the program's name, by value, so that it can change the list and lend
// out writable characters. An empty list still gives an argc of 1.
Parsed parse(std::vector<std::string> args) {
    // This has to come before any pointer is taken: inserting at the front moves the strings, and
    // pointers to their characters would be left dangling.
    args.insert(args.begin(), "quibbex");
    std::vector<char*> argv;
    // The loop goes by reference because each pointer must reach into the string held in args; a
    // copy would die at the end of its turn. No null pointer closes argv, so the parser has to go
    // by the count.
    for (std::string& arg : args) argv.push_back(arg.data());
    Parsed parsed;
    parsed.result = parse_options(static_cast<int>(argv.size()), argv.data(), &parsed.options, &parsed.error);
    return parsed;
}

TEST(Options, EachOptionSetsItsValueInEitherSpelling) {
    // The two spellings are mixed on purpose: a value is either the next word, as in --dir /games,
    // or follows an equals sign, as in --window=1024x768.
    const Parsed p = parse({"--dir", "/games", "--window=1024x768", "--fullscreen", "--integer-scale",
                            "--record", "a.qbx", "--shot=b.png", "--trace", "c.txt"});
    // Stops here on a refusal, since the values below would mean nothing, and prints the parser's
    // own message.
    ASSERT_EQ(p.result, ParseResult::Run) << p.error;
    EXPECT_EQ(p.options.dir, "/games");
    EXPECT_EQ(p.options.display.window_w, 1024);
    EXPECT_EQ(p.options.display.window_h, 768);
    EXPECT_TRUE(p.options.display.fullscreen);
    EXPECT_TRUE(p.options.display.integer_scale);
    EXPECT_EQ(p.options.record_path, "a.qbx");
    EXPECT_EQ(p.options.shot_path, "b.png");
    EXPECT_EQ(p.options.trace_path, "c.txt");

    const Parsed none = parse({});
    EXPECT_EQ(none.result, ParseResult::Run);
    // Zero cannot be confused with a size the player gave, as the smallest width taken is 320.
    EXPECT_EQ(none.options.display.window_w, 0);  // the largest comfortable size
    EXPECT_EQ(parse({"-h"}).result, ParseResult::Help);
    EXPECT_EQ(parse({"--version"}).result, ParseResult::Version);
}

// "--" ends the options: the game takes no files, so any word after it,
// however it begins, is refused as one; and "--" is no option's value.
TEST(Options, DashDashEndsTheOptions) {
    const Parsed fullscreen = parse({"--fullscreen", "--"});
    EXPECT_EQ(fullscreen.result, ParseResult::Run) << fullscreen.error;
    EXPECT_TRUE(fullscreen.options.display.fullscreen);
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"--", "--dir=/games"}, "unexpected argument '--dir=/games' (the game takes no files)"},
        {{"--", "--version"}, "unexpected argument '--version' (the game takes no files)"},
        {{"--", "--"}, "unexpected argument '--' (the game takes no files)"},
        {{"--record", "--", "a.qbx"}, "option --record needs a value"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.back());
        const Parsed r = parse(c.args);
        EXPECT_EQ(r.result, ParseResult::Error);
        EXPECT_EQ(r.error, c.error);
        // Matters for the first row, where --dir=/games stands after the "--" and must not have
        // set the folder.
        EXPECT_TRUE(r.options.dir.empty());
    }
}

// The window's size goes from 320x240 to 16384x16384.
TEST(Options, TheWindowSizeIsTakenUpToItsBoundsAndNotPast) {
    // Both bounds are themselves taken, and one pixel beyond either is refused on each side
    // separately. Leading zeros count as digits: 0640 has four and passes, 000640 has six and
    // fails although its value is in range.
    const struct {
        const char* size;
        bool taken;
    } cases[] = {
        {"320x240", true},     {"319x240", false},    {"320x239", false},
        {"16384x16384", true}, {"16385x16384", false}, {"16384x16385", false},
        {"640x", false},       {"x480", false},       {"640x480x", false},
        {"-640x480", false},   {"640X480", false},    {"0640x0480", true},
        {"000640x480", false},  // more than five digits
    };
    for (const auto& c : cases) {
        const Parsed p = parse({"--window", c.size});
        // Comparing the two truths catches a good size refused as well as a bad one taken.
        EXPECT_EQ(p.result == ParseResult::Run, c.taken) << c.size << ": " << p.error;
        if (!c.taken) {
            EXPECT_EQ(p.error, std::string("bad --window '") + c.size + "' (WxH, from 320x240 to 16384x16384)");
        }
    }
}

}  // namespace

namespace {

// --race plays in a folder of its own, and --puzzle names one of the three.
TEST(Options, ARaceTakesItsPuzzleAndNoFolderOrReplay) {
    const Parsed p = parse({"--race", "a.qbx", "--puzzle", "tri7", "--record", "b.qbx"});
    ASSERT_EQ(p.result, ParseResult::Run) << p.error;
    EXPECT_EQ(p.options.race_path, "a.qbx");
    EXPECT_EQ(p.options.race_puzzle, 3);
    // The puzzles are numbered slide5 1, equal6 2 and tri7 3, which leaves 0 for a race that names
    // none.
    EXPECT_EQ(parse({"--race=a.qbx", "--puzzle=slide5"}).options.race_puzzle, 1);
    EXPECT_EQ(parse({"--race", "a.qbx", "--puzzle", "equal6"}).options.race_puzzle, 2);
    EXPECT_EQ(parse({"--race", "a.qbx"}).options.race_puzzle, 0);

    // Names are matched by case, so Slide5 fails. --dir and --replay share one message, whichever
    // was given.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"--race", "a.qbx", "--puzzle", "Slide5"}, "bad --puzzle 'Slide5' (slide5, equal6 or tri7)"},
        {{"--puzzle", "tri7"}, "--puzzle goes with --race"},
        {{"--race", "a.qbx", "--dir", "d"}, "--race plays in a folder of its own; neither --dir nor --replay goes with it"},
        {{"--race", "a.qbx", "--replay", "b.qbx"},
         "--race plays in a folder of its own; neither --dir nor --replay goes with it"},
        {{"--race"}, "option --race needs a value"},
    };
    for (const auto& c : refused) {
        const Parsed r = parse(c.args);
        EXPECT_EQ(r.result, ParseResult::Error);
        EXPECT_EQ(r.error, c.error);
    }
}

}  // namespace

namespace {

// --daily plays a day's deal, of --puzzle, on --date's day from the first
// to the last of the range; nothing that replays or races goes with it.
TEST(Options, ADaysDealTakesItsPuzzleAndADateWithinTheRange) {
    // Unlike a race, a day's deal accepts --dir.
    const Parsed p = parse({"--daily", "--puzzle", "equal6", "--date", "2149-12-31", "--dir", "d"});
    ASSERT_EQ(p.result, ParseResult::Run) << p.error;
    EXPECT_TRUE(p.options.daily);
    // The puzzle of a day's deal lands in the same field as a race's.
    EXPECT_EQ(p.options.race_puzzle, 2);
    // Days count from 2000-01-01 as 0. The 150 years to the end of 2149 have 37 leap days, 2100
    // not being a leap year: 150 * 365 + 37 = 54787 days, so the last is 54786.
    EXPECT_EQ(p.options.day, 54786);
    EXPECT_EQ(parse({"--daily", "--date=2000-01-01"}).options.day, 0);
    // -1 lies outside 0 to 54786, so a missing date stays distinct from the first day.
    EXPECT_EQ(parse({"--daily"}).options.day, -1);  // today

    // A well-formed date outside the range and a badly written one get different messages:
    // 2027-1-4 is within the range but lacks its padding zeros.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"--daily", "--date", "1999-12-31"},
         "no day's deals on 1999-12-31: the days are from 2000-01-01 to 2149-12-31"},
        {{"--daily", "--date", "2150-01-01"},
         "no day's deals on 2150-01-01: the days are from 2000-01-01 to 2149-12-31"},
        {{"--daily", "--date", "2027-1-4"}, "bad date '2027-1-4' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
        {{"--daily=yes"}, "option --daily takes no value"},
        {{"--daily", "--date"}, "option --date needs a value"},
        {{"--date", "2027-01-04"}, "--date goes with --daily"},
        {{"--daily", "--race", "a.qbx"}, "--daily plays the day's deal; neither --race nor --replay goes with it"},
        {{"--daily", "--replay", "a.qbx"}, "--daily plays the day's deal; neither --race nor --replay goes with it"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args.back());
        const Parsed r = parse(c.args);
        EXPECT_EQ(r.result, ParseResult::Error);
        EXPECT_EQ(r.error, c.error);
    }
}

}  // namespace
