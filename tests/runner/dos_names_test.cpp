// dos_names_test.cpp: QBX.SAV and VORTELAN.PCX found whatever the case of
// their names, as DOS did; an exact name wins, and two names that differ
// only in case are neither of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "support/runner.h"
#include "support/slide5_game.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

// A valid table: "Old" at 90:00 in place 1 of Slide 5, the rest empty.
std::string table_with(const std::string& name) {
    std::string file(458, '\0');
    file.replace(0, 4, std::string("Q&X\x02", 4));
    int32_t sum = 0;
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) {
            const int16_t time = place == 1 && column == 1 ? 9000 : 9999;
            file[sav_time_offset(place, column)] = static_cast<char>(time & 0xFF);
            file[sav_time_offset(place, column) + 1] = static_cast<char>(time >> 8);
            sum += time;
        }
    file.replace(sav_name_offset(1, 1), name.size(), name);
    for (int i = 0; i < 4; ++i) file[454 + i] = static_cast<char>(sum >> (8 * i));
    return file;
}

TEST(RunnerDosNames, TheTableIsLoadedAndSavedUnderTheNameFound) {
    const std::string solved = slide5_solved_script(kWhen);
    ASSERT_FALSE(solved.empty());
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        const char* loaded;  // the name in place 1 at start-up; "" for an empty table
        const char* saved;   // the file that holds the new time afterwards
    };
    const Case cases[] = {
        {"lower case only", {{"qbx.sav", table_with("lower")}}, "lower", "qbx.sav"},
        {"mixed case only", {{"Qbx.Sav", table_with("mixed")}}, "mixed", "Qbx.Sav"},
        {"the exact name wins", {{"QBX.SAV", table_with("exact")}, {"qbx.sav", table_with("lower")}}, "exact",
         "QBX.SAV"},
        {"two that differ in case only: neither",
         {{"qbx.sav", table_with("lower")}, {"Qbx.sav", table_with("mixed")}}, "", "QBX.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run{"wait 400\ndump start.json\n" + solved + name_entry_script("Ada", 2500), kWhen};
        run.files = c.files;
        run.timeout_seconds = 120;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.json("start.json")["hi_score"][0]["names"][0], c.loaded);

        const std::string sav = r.game_file(c.saved);
        EXPECT_EQ(sav_name(sav, 1, 1), "Ada");
        EXPECT_EQ(sav_name(sav, 2, 1), c.loaded);
        for (const auto& [name, bytes] : c.files) {
            if (name != c.saved) {
                EXPECT_EQ(r.game_file(name), bytes) << name << " is left alone";
            }
        }
        if (std::string(c.saved) != "QBX.SAV") {
            EXPECT_FALSE(r.game_file_exists("QBX.SAV"));
        }
    }
}

// The splash pauses three seconds only when a file was found; what is drawn
// during the pause tells which file it was.
TEST(RunnerDosNames, TheSplashIsFoundWhateverItsCase) {
    const std::string picture = read_file(QBX_SPLASH_PICTURE);
    const ScriptResult none = run_script("");
    ASSERT_EQ(none.status, 0) << none.err;
    const int64_t base = none.dump["time_ms"];
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        bool paused, drawn;
    };
    const Case cases[] = {
        {"lower case", {{"vortelan.pcx", picture}}, true, true},
        {"mixed case", {{"Vortelan.Pcx", picture}}, true, true},
        {"the exact name wins", {{"VORTELAN.PCX", "not a picture"}, {"vortelan.pcx", picture}}, true, false},
        {"two that differ in case only: neither", {{"vortelan.pcx", picture}, {"VORTELAN.pcx", picture}}, false,
         false},
        {"another name", {{"vortelan.pcx.bak", picture}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRun run{""};
        run.files = c.files;
        const ScriptResult r = run_script(run);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(static_cast<int64_t>(r.dump["time_ms"]) - base, c.paused ? 3000 : 0);
        if (!c.paused) continue;
        run.script = "wait 1500\nshot splash.png\n";
        const int set_pixels = run_script(run).picture("splash.png").count(120, 25, 519, 324, 8);
        EXPECT_EQ(set_pixels > 0, c.drawn) << set_pixels;
    }
}

}  // namespace
