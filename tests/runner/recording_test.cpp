// recording_test.cpp: recordings made by the runner (--record), what their
// header carries, --verify's line and --replay for a solve of each puzzle,
// --link, and every bound and fault of a recording read from a file or a link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

#include "support/puzzle_games.h"
#include "support/runner.h"
#include "support/slide5_game.h"

namespace {

// Runs scripts through the runner with --record, takes the recording left in the run's folder and
// hands its text back to the runner as if it were a script. The second run is then compared with
// the first by its screen, its QBX.SAV, its state dump or the line it prints. The shared start
// time matters because a board depends on the second at which the game is dealt: a solve worked
// out for that time fits no other board. The later tests write recordings by hand instead, to
// check the exact message of each fault, the limits on size and length, and what a replay does
// with the player's files.
const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string click(int x, int y) { return click_script(x, y, 250); }
// Two lower-case digits a byte, as the table line of a header writes them: "Ada" gives "416461".
// The loop reads unsigned chars because a negative char would be widened to an int and print as
// more than two digits. The buffer has room for two digits and the terminator.
std::string hex(const std::string& bytes) {
    std::string out;
    char two[3];
    for (const unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}
// A time is kept as minutes times 100 plus seconds, so 147 is 1 minute 47 seconds and comes out as
// "01:47".
std::string clock_of(int reading) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", reading / 100, reading % 100);
    return text;
}

// A link as the page reads it: raw deflate, base64url, no padding.
std::string link_of(const std::string& text) {
    // The zeroed stream makes zlib use its own allocator. The negative window size, -15, asks for
    // raw deflate with no zlib header or checksum around it.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so the single deflate call with
    // Z_FINISH below has room to end the stream. It has to come after deflateInit2, since the
    // bound depends on the settings made there.
    std::string packed(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer from the worst case to the bytes really written; left as it was, the tail of
    // zero bytes would be encoded into the link too.
    packed.resize(z.total_out);
    deflateEnd(&z);
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "#r=";
    // Each group of three bytes is packed into 24 bits, first byte highest, and read out as four
    // digits of 6 bits. Bytes missing from the last group count as zero.
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t bits = static_cast<uint8_t>(packed[i]) << 16;
        if (i + 1 < packed.size()) bits |= static_cast<uint8_t>(packed[i + 1]) << 8;
        if (i + 2 < packed.size()) bits |= static_cast<uint8_t>(packed[i + 2]);
        // One byte left gives 8 / 6 + 1 = 2 digits and two bytes give 16 / 6 + 1 = 3, which is
        // base64 without its padding. A full group would give 24 / 6 + 1 = 5, so the minimum holds
        // it at 4.
        const size_t digits = std::min<size_t>(4, (packed.size() - i) * 8 / 6 + 1);
        for (size_t d = 0; d < digits; ++d) out += kDigits[bits >> (18 - 6 * d) & 63];
    }
    return out;
}

// The recording a run left at ROOT/rec.qbx.
std::string recording_of(const ScriptResult& r) { return read_file(r.root + "/rec.qbx"); }

// The recording goes in as the text of the script, so messages about it name script.qbx. No --time
// is passed here: a recording brings its own start time and the runner refuses both together. The
// other verbs are run through here as well, and a link can stand in for the recording's text.
ScriptResult verify(const std::string& recording, const std::string& verb = "--verify") {
    ScriptRun run{recording};
    run.verb = verb;
    run.timeout_seconds = 120;
    return run_script(run);
}

// The options are taken by value, so the shared start time stays as it is when --record is added
// for one run.
std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& more) {
    options.insert(options.end(), more.begin(), more.end());
    return options;
}

TEST(RunnerRecording, ASolveOfEachPuzzleIsRecordedAndVerifiedWithItsTimeAndName) {
    struct Case {
        const char* puzzle;
        int column;
        std::string script;
    };
    const Case cases[] = {
        {"Slide 5", 1, slide5_solved_script(kWhen)},
        {"Equals 6", 2, equal6_solved_script(kWhen)},
        {"Tri 7", 3, tri7_solved_script(kWhen)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.puzzle);
        ASSERT_FALSE(c.script.empty());
        // The solving script was worked out for the start time in kWhen, so the recorded run must
        // be given the same one. The name typed after it ends up in the table, from where
        // --verify's line is checked.
        ScriptRun played{c.script + name_entry_script("Ada", 4500), with(kWhen, {"--record", "rec.qbx"})};
        played.timeout_seconds = 120;
        const ScriptResult r = run_script(played);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string sav = r.game_file("QBX.SAV");
        const int reading = sav_time(sav, 1, c.column);
        // 9999 is what an empty place holds, so a smaller value shows that the solve reached the
        // file. Without this check a run that saved nothing would be compared with a replay that
        // saved nothing.
        ASSERT_LT(reading, 9999) << "the game recorded the time";

        const std::string recording = recording_of(r);
        // The newline in front means the header's first command is looked for at the start of a
        // line, after at least one line before it. The four header lines must follow each other in
        // this order.
        EXPECT_NE(recording.find("\nquibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\n"),
                  std::string::npos) << recording.substr(0, 400);

        const ScriptResult v = verify(recording);
        ASSERT_EQ(v.status, 0) << v.err;
        ASSERT_EQ(r.dump["deals"].size(), 1u);
        const std::string deal = r.dump["deals"][0][1].get<std::string>();
        // The expected line is put together from the first run alone: the deal from its state dump
        // and the time from its saved file. A reading of 147 would be expected as "solved in
        // 01:47".
        EXPECT_EQ(v.out, "script.qbx: " + std::string(c.puzzle) + " deal " + deal + " solved in " +
                             clock_of(reading) + ", place 1, name \"Ada\"\n");
        // The replay is the game again: the same menu with the new time, the same file.
        EXPECT_EQ(v.shot.pixels, r.shot.pixels);
        EXPECT_EQ(v.game_file("QBX.SAV"), sav);
        // --replay plays it the same, and prints nothing.
        const ScriptResult replayed = verify(recording, "--replay");
        ASSERT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, "");
        EXPECT_EQ(replayed.shot.pixels, r.shot.pixels);
        EXPECT_EQ(replayed.game_file("QBX.SAV"), sav);
    }
}

// The starting table and the splash travel with the recording: a second
// solve of the same board in the same time ranks below the first, in the
// replay as in the game; a player's own picture is replayed as the game's.
TEST(RunnerRecording, TheHeaderCarriesTheStartingTableAndTheSplash) {
    const std::string solve = slide5_solved_script(kWhen);
    ASSERT_FALSE(solve.empty());
    const std::string name_it = name_entry_script("Bob", 4500);
    // This run is played just for the QBX.SAV it leaves, with Ada's time in it; that file becomes
    // the starting table of both cases below.
    const ScriptResult first = run_script(ScriptRun{solve + name_entry_script("Ada", 4500), kWhen});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string table = first.game_file("QBX.SAV");

    const std::string game_picture = read_file(QBX_SPLASH_PICTURE);
    struct Case {
        const char* what;
        std::string picture;
        const char* splash;
    };
    // The header holds one word for the splash and no picture: "game" when the file equals the
    // game's own, "own" for other content. The three bytes "own" are enough for a player's
    // picture, as they differ from the game's.
    const Case cases[] = {{"the game's picture", game_picture, "game"}, {"a picture of the player's", "own", "own"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Three seconds earlier, so that after the splash's pause the game
        // seeds its dealing with the same second and deals the same board.
        ScriptRun again{"wait 3000\n" + solve + name_it, {"--time", "1994-03-05T10:20:27", "--record", "rec.qbx"}};
        again.files = {{"QBX.SAV", table}, {"VORTELAN.PCX", c.picture}};
        again.timeout_seconds = 120;
        const ScriptResult r = run_script(again);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string recording = recording_of(r);
        EXPECT_NE(recording.find("\ntable " + hex(table) + "\nsplash " + c.splash + "\n"), std::string::npos);

        const std::string sav = r.game_file("QBX.SAV");
        // Bob's place is read from the file, since the two solves can differ by a second either
        // way. 3 - place is then the other of the first two places: 2 gives 1, and 1 gives 2.
        const int place = sav_name(sav, 1, 1) == "Bob" ? 1 : 2;
        EXPECT_EQ(sav_name(sav, 3 - place, 1), "Ada") << "Ada's time is kept beside Bob's";
        const ScriptResult v = verify(recording);
        ASSERT_EQ(v.status, 0) << v.err;
        EXPECT_NE(v.out.find(", place " + std::to_string(place) + ", name \"Bob\"\n"), std::string::npos) << v.out;
        EXPECT_EQ(v.game_file("QBX.SAV"), sav);

        // A second into it, the replay shows the game's own picture.
        const std::string header = recording.substr(0, recording.find("wait"));
        // The header is everything before the first event, so the starting state is the
        // recording's while the events are replaced by one second of waiting. The picture to
        // compare with comes from an ordinary script run with the game's picture in its folder, in
        // the "own" case too.
        const ScriptResult at_splash = run_script(header + "wait 1000\nquit\n");
        ScriptRun shown{"wait 1000\nquit\n", kWhen};
        shown.files = {{"VORTELAN.PCX", game_picture}};
        EXPECT_EQ(at_splash.shot.pixels, run_script(shown).shot.pixels);
    }
}

// Only a table the game loads travels: anything else in QBX.SAV, whatever
// the game could read of it, is carried as none, so a recording (and a link
// made of it) holds no bytes but best times. Each replays as the game played:
// a file that does not load gives the empty table there, as none does.
TEST(RunnerRecording, TheHeaderCarriesOnlyATableTheGameLoads) {
    // Builds a table the game accepts, with one real time of 147 and 9999 in the other places. The
    // seal has to come last: a time or name written into places 1 to 8 after it would leave the
    // checksum stale.
    std::string valid = sav_blank();
    sav_put_name(valid, 1, 1, "Ada");
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) sav_put_time(valid, place, column, place == 1 ? 147 : 9999);
    sav_put_name(valid, 9, 1, "spare");
    sav_seal(valid);
    std::string wrong_sum = valid, other_version = valid;
    // Flipping one bit changes the stored byte whatever the sealed checksum is, whereas writing a
    // fixed value might happen to match it.
    wrong_sum[kSavChecksumAt] ^= 1;
    other_version[3] = 3;
    struct Case {
        const char* what;
        std::string file;
        std::string table;  // what the header says
    };
    // Bytes after a valid table must drop out of the header, so the second case expects the same
    // hex as the first. "SECRET" is a marker that is searched for below in the finished recording.
    const Case cases[] = {
        {"a valid table", valid, hex(valid)},
        {"a valid table and more after it", valid + "SECRET", hex(valid)},
        {"one byte short", valid.substr(0, kSavBytes - 1), "none"},
        {"a wrong checksum", wrong_sum, "none"},
        {"another version", other_version, "none"},
        {"no best times", "SECRET-of-the-player", "none"},
        {"no bytes", "", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun played{"wait 500\n", with(kWhen, {"--record", "rec.qbx"})};
        played.files = {{"QBX.SAV", c.file}};
        const ScriptResult r = run_script(played);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string recording = recording_of(r);
        EXPECT_NE(recording.find("\ntable " + c.table + "\nsplash none\n"), std::string::npos)
            << recording.substr(0, 400);
        // The table is written in hex, so the marker has to be looked for as "534543524554"; a
        // search for the plain letters would pass even if they had been carried along.
        EXPECT_EQ(recording.find(hex("SECRET")), std::string::npos);

        const ScriptResult v = verify(recording);
        ASSERT_EQ(v.status, 0) << v.err;
        EXPECT_EQ(v.shot.pixels, r.shot.pixels);
        // Just the eight ranked places are compared. A file the game rejects can still fill the
        // spare places 9 and 10 with what was read from it, and the replay, which starts with no
        // table, would differ there.
        for (int place = 0; place < 8; ++place)
            EXPECT_EQ(v.dump["hi_score"][place], r.dump["hi_score"][place]) << "place " << place + 1;
    }
}

TEST(RunnerRecording, AGameWithNoSolveSaysSoAndALinkHoldsTheSameRecording) {
    const ScriptResult r =
        run_script(ScriptRun{"wait 500\n" + click(160, 132) + "wait 2000\n" + click(590, 335) + "wait 1000\n",
                             with(kWhen, {"--record", "rec.qbx"})});
    ASSERT_EQ(r.status, 0) << r.err;
    const ScriptResult v = verify(recording_of(r));
    EXPECT_EQ(v.status, 0) << v.err;
    EXPECT_EQ(v.out, "script.qbx: no puzzle solved\n");

    ScriptRun link_run{recording_of(r), {"--base", "https://example.org/quibbex/"}};
    link_run.verb = "--link";
    const ScriptResult link = run_script(link_run);
    ASSERT_EQ(link.status, 0) << link.err;
    // rfind with position 0 tests for a prefix. The base and "#r=" take up 31 characters, so the
    // recording's digits start at index 31, or at 32 when "~" comes first.
    EXPECT_EQ(link.out.rfind("https://example.org/quibbex/#r=", 0), 0u) << link.out;
    // "~" after "r=" when the text is coded.
    const size_t digits = link.out.compare(31, 1, "~") == 0 ? 32 : 31;
    // The first character outside the alphabet must be the last of the output, its line end.
    // Padding with "=" or a second line would be found earlier and fail.
    EXPECT_EQ(link.out.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", digits),
              link.out.size() - 1)
        << "base64url to the end of the line";
    // The link's output is used as it was printed, line end included, and must replay just as the
    // recording it was made from.
    const ScriptResult from_link = verify(link.out);
    EXPECT_EQ(from_link.status, 0) << from_link.err;
    EXPECT_EQ(from_link.out, v.out);
    EXPECT_EQ(from_link.shot.pixels, v.shot.pixels);
}

// Moves while no button is held are kept every 200 ms and just before
// anything else; while a button is held, every one.
TEST(RunnerRecording, MovesAreKeptAsTheGameNeedsThem) {
    // Fifty moves 10 ms apart take half a second. Keeping one in twenty leaves those at 0, 200 and
    // 400 ms; the last place before the press and the five moves while held bring it to nine, and
    // the bounds below allow one more.
    std::string script = "wait 4000\n";
    for (int i = 0; i < 50; ++i) script += "move " + std::to_string(100 + i) + " 200\nwait 10\n";
    script += "down\n";
    for (int i = 0; i < 5; ++i) script += "wait 10\nmove " + std::to_string(300 + i) + " 100\n";
    script += "wait 10\nup\nwait 100\n";
    const ScriptResult r = run_script(ScriptRun{script, with(kWhen, {"--record", "rec.qbx"})});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string recording = recording_of(r);
    std::vector<std::string> moves;
    // Takes the text between "move " (five characters) and the line end, so "move 149 200" is kept
    // as "149 200". Searching on from at + 1 moves past the match just taken.
    for (size_t at = recording.find("move "); at != std::string::npos; at = recording.find("move ", at + 1))
        moves.push_back(recording.substr(at + 5, recording.find('\n', at) - at - 5));
    ASSERT_GE(moves.size(), 9u);
    EXPECT_LE(moves.size(), 10u) << "one move in twenty before the press, its last, and the five while held";
    // Counted from the end, because the number of moves kept before the press may vary: the last
    // five are those made while the button is held, so the sixth from the end is the last place
    // before it.
    EXPECT_EQ(moves[moves.size() - 6], "149 200") << "the last place before the press";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(moves[moves.size() - 5 + i], std::to_string(300 + i) + " 100");
}

TEST(RunnerRecording, ADamagedRecordingGivesItsLineAndPlaysNothing) {
    const std::string header = "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"later version", "# made later\nquibbex-recording 2\n",
         "script.qbx:2: a recording of version 2; this program reads version 1 and earlier"},
        {"not first", "wait 10\nquibbex-recording 1\n",
         "script.qbx:2: 'quibbex-recording' comes first, before every other command"},
        {"no table", "quibbex-recording 1\nstart 1994-03-05T10:20:30\nsplash none\nwait 10\n",
         "script.qbx:4: the recording's header has no 'table' line"},
        {"only a header, cut short", "quibbex-recording 1\nstart 1994-03-05T10:20:30\n",
         "script.qbx:2: the recording's header has no 'table' line"},
        {"bad start", "quibbex-recording 1\nstart 1994-02-30T10:20:30\n",
         "script.qbx:2: bad start time '1994-02-30T10:20:30' (YYYY-MM-DDTHH:MM:SS)"},
        {"odd hex", "quibbex-recording 1\ntable 513\n",
         "script.qbx:2: bad table (hex, at most 458 bytes; or empty or none)"},
        {"table too long", "quibbex-recording 1\ntable " + std::string(918, 'a') + "\n",
         "script.qbx:2: bad table (hex, at most 458 bytes; or empty or none)"},
        {"bad splash", "quibbex-recording 1\nsplash mine\n", "script.qbx:2: bad splash 'mine' (game, own or none)"},
        {"header twice", header + "splash game\n", "script.qbx:5: a second 'splash' line"},
        {"header after an event", header + "wait 5\nmove 1 1\ntable none\n",
         "script.qbx:7: 'table' belongs to the header, before the first event"},
        {"header line in a script", "wait 5\nstart 1994-03-05T10:20:30\n",
         "script.qbx:2: 'start' belongs to a recording's header"},
        {"answers an unknown puzzle", header + "answers chess 3F9A-C21B-77E0\n",
         "script.qbx:5: bad puzzle 'chess' (slide5, equal6 or tri7)"},
        {"answers a deal in lower case", header + "answers slide5 3f9a-c21b-77e0\n",
         "script.qbx:5: bad deal '3f9a-c21b-77e0' (XXXX-XXXX-XXXX, upper-case hex)"},
        {"answers a deal cut short", header + "answers slide5 3F9A-C21B-77E\n",
         "script.qbx:5: bad deal '3F9A-C21B-77E' (XXXX-XXXX-XXXX, upper-case hex)"},
        {"answers no deal", header + "answers slide5\n", "script.qbx:5: missing argument: the puzzle and the deal"},
        {"answers twice", header + "answers slide5 3F9A-C21B-77E0\nanswers tri7 3F9A-C21B-77E0\n",
         "script.qbx:6: a second 'answers' line"},
        {"answers after an event", header + "wait 5\nmove 1 1\nanswers slide5 3F9A-C21B-77E0\n",
         "script.qbx:7: 'answers' belongs to the header, before the first event"},
        {"answers in a script", "wait 5\nanswers slide5 3F9A-C21B-77E0\n",
         "script.qbx:2: 'answers' belongs to a recording's header"},
        {"writes a file", header + "wait 5\nshot /tmp/x.png\n", "script.qbx:6: a recording writes no files ('shot')"},
        {"too many events",
         header + "key 'a'\n" +
             [] {
                 std::string keys;
                 for (int i = 0; i < 50000; ++i) keys += "type \"ab\"\n";
                 return keys;
             }(),
         "script.qbx:50005: more than 100000 events in a recording"},
        {"too long", header + "wait 14400000\nwait 1\n", "script.qbx:6: a recording longer than 14400000 ms"},
        {"damaged link", "https://example.org/#r=AAAA@\n",
         "script.qbx:1: the link is damaged (its recording is not base64url)"},
        {"truncated link", "#r=c6ss\n", "script.qbx:1: the link is damaged (its recording does not inflate)"},
        {"a link to more than 1 MiB", link_of(header + "#" + std::string(1 << 20, 'x') + "\n"),
         "script.qbx:1: the link's recording is longer than 1048576 bytes"},
        {"a link cut short", link_of(header + "wait 500\nclick 160 132\n").substr(0, 19),
         "script.qbx:1: the link is damaged (its recording does not inflate)"},
        {"no recording", "wait 500\n", "script.qbx:1: not a recording (its first command is not quibbex-recording)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptResult r = verify(c.text);
        // A refused recording ends with status 2 and its message alone on the error output. The
        // null dump and the missing QBX.SAV show that it was turned down before the game started,
        // even when the fault is in its last line.
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(r.dump.is_null()) << "nothing played";
        EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
    }
}

// Each bound at its exact value is read; one past it is not.
TEST(RunnerRecording, ARecordingIsReadUpToEachBoundAndNoFurther) {
    const std::string header = "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash none\n";
    std::string events;
    // 50000 lines of two characters make exactly 100000 events; the case above the limit adds a
    // single key.
    for (int i = 0; i < 50000; ++i) events += "type \"ab\"\n";
    std::string size = header + "# ";
    // Fills a comment line so that the whole text, its line end included, is 1 << 20 = 1048576
    // bytes. The 1 taken off leaves room for that line end, and the next case adds one more byte.
    size += std::string((1 << 20) - size.size() - 1, 'x') + "\n";
    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    // The waits stand at four hours, 4 * 3600 * 1000 = 14400000 ms, and one millisecond past it.
    // The tables are 916 and 918 hex digits, 458 and 459 bytes; filled with "ff" they test the
    // length alone, not whether the game would load them.
    const Case cases[] = {
        {"100000 events", header + events, true},
        {"100001 events", header + events + "key 'c'\n", false},
        {"14400000 ms", header + "wait 14400000\n", true},
        {"14400001 ms", header + "wait 14400001\n", false},
        {"1048576 bytes", size, true},
        {"1048577 bytes", size + "\n", false},
        {"a table of 458 bytes", "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable " + std::string(916, 'f') +
                                     "\nsplash none\n", true},
        {"a table of 459 bytes", "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable " + std::string(918, 'f') +
                                     "\nsplash none\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run{c.text};
        run.verb = "--link";
        const ScriptResult r = run_script(run);
        EXPECT_EQ(r.status, c.read ? 0 : 2) << r.err;
        // What was read comes back whole from its link, bound and all.
        if (c.read) {
            // Making a link from the link must give the same link again. Text lost or changed on
            // the way in or out would show as a difference.
            EXPECT_EQ(verify(r.out, "--link").out, r.out);
        }
    }
}

// A recording replays in a folder of its own, or in --dir if that holds no
// table or picture of the player's: it never overwrites one.
// A replay's times are not the player's, and its folder is its own (most
// often gone as it ends): its farewell says it was a replay and names no
// folder, where the game it replays named the folder of the best times.
TEST(RunnerRecording, AReplaysFarewellSaysItWasAReplayAndNamesNoFolder) {
    // The press is on the menu's quit button, and the second wait leaves time for the farewell to
    // come up before the screen is read.
    const std::string quit = "wait 500\n" + press_script(575, 333, 200) + "wait 1000\n";
    const ScriptResult played = run_script(ScriptRun{quit, with(kWhen, {"--record", "rec.qbx"})});
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.text_at(5, 7, 56), "Your best times wait for you, right where you left them:");
    EXPECT_EQ(played.text_at(34, 11, 32), "in the folder the game plays in:");

    // The recording is run with the default verb, as a script would be; its header makes it a
    // replay. No start time is given with it.
    const ScriptResult replayed = run_script(ScriptRun{recording_of(played)});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    ASSERT_EQ(replayed.dump["graphics_mode"], false) << "at the farewell";
    // Pads a text with blanks to the full width checked, so that anything left over or added
    // behind it on the screen fails. The first sentence is 71 characters and gets four blanks. The
    // text must not be longer than the width, as the unsigned difference would wrap to a huge
    // count.
    const auto row = [](const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); };
    EXPECT_EQ(replayed.text_at(5, 7, 75), row("This game was a replay of a recording. Its times are not kept as yours:", 75));
    EXPECT_EQ(replayed.text_at(34, 9, 21), "Quibbex II best times");
    EXPECT_EQ(replayed.text_at(34, 11, 46), row("a replay leaves your own best times", 46));
    EXPECT_EQ(replayed.text_at(34, 12, 46), row("where you left them", 46));
    // A blank row after the two lines shows that no folder is written below them.
    EXPECT_EQ(replayed.text_at(34, 13, 46), std::string(46, ' '));
    EXPECT_EQ(replayed.text_at(50, 16, 7), "THANKS!");
}

TEST(RunnerRecording, AReplayNeverWritesOverThePlayersFiles) {
    // The table is a single zero byte: too short for the game to load, but easy to recognise when
    // it turns up as a file.
    const std::string recording = "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable 00\nsplash none\nwait 500\n";
    ScriptRun run{recording};
    // The name is in lower case on purpose: it must count as QBX.SAV all the same, and its content
    // must come through the refused run unchanged.
    run.files = {{"qbx.sav", "mine"}};
    const ScriptResult r = run_script(run);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(" holds QBX.SAV already; a recording brings its own"), std::string::npos) << r.err;
    EXPECT_EQ(r.game_file("qbx.sav"), "mine");

    const ScriptResult clean = run_script(ScriptRun{recording});
    EXPECT_EQ(clean.status, 0) << clean.err;
    // The length is given because a literal "\0" would be read as an empty string. The byte being
    // there shows that the header's table was written to the replay's folder as it stood.
    EXPECT_EQ(clean.game_file("QBX.SAV"), std::string(1, '\0'));

    // The header's start time decides the deal, so a second one from --time is refused instead of
    // one quietly replacing the other.
    const ScriptResult timed = run_script(ScriptRun{recording, kWhen});
    EXPECT_EQ(timed.status, 2);
    EXPECT_NE(timed.err.find("a recording gives its own start time"), std::string::npos) << timed.err;
}

}  // namespace
