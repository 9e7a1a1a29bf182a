// scores_test.cpp: the best times as the whole program reads them at start-up,
// through the runner's state dump, and the file left alone until a new entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/runner.h"

namespace {

const char kQuit[] = "wait 500\nclick 575 333\nwait 500\n";

// Names "N11".."N83" and times 101..803 in places 1 to 8, "spare" in place 9.
std::string save_file() {
    std::string file = sav_blank();
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) {
            sav_put_time(file, place, column, static_cast<int16_t>(100 * place + column));
            sav_put_name(file, place, column, "N" + std::to_string(place) + std::to_string(column));
        }
    sav_put_name(file, 9, 1, "spare");
    sav_put_time(file, 9, 2, 1234);  // spare places are outside the checksum
    sav_seal(file);
    return file;
}

TEST(RunnerScores, StartUpReadsTheTableAndQuittingLeavesTheFileAlone) {
    ScriptRun run{kQuit};
    run.files["QBX.SAV"] = save_file();
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;

    const nlohmann::json& table = r.dump["hi_score"];
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[0]["names"], nlohmann::json({"N11", "N12", "N13"}));
    EXPECT_EQ(table[7]["times"], nlohmann::json({801, 802, 803}));
    EXPECT_EQ(table[8]["names"][0], "spare");
    EXPECT_EQ(r.game_file("QBX.SAV"), save_file()) << "there is no save at exit";
}

// A rejected file empties places 1 to 8; places 9 and 10 keep what was read.
TEST(RunnerScores, ARejectedFileStartsAnEmptyTable) {
    std::string file = save_file();
    sav_put_time(file, 3, 3, 304);  // one time changed, the checksum not
    ScriptRun run{kQuit};
    run.files["QBX.SAV"] = file;
    const ScriptResult r = run_script(run);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "") << "no message";

    const nlohmann::json& table = r.dump["hi_score"];
    for (int place = 0; place < 8; ++place) {
        EXPECT_EQ(table[place]["names"], nlohmann::json({"", "", ""})) << place + 1;
        EXPECT_EQ(table[place]["times"], nlohmann::json({9999, 9999, 9999})) << place + 1;
    }
    EXPECT_EQ(table[8]["names"][0], "spare");
    EXPECT_EQ(table[8]["times"][1], 1234);
    EXPECT_EQ(r.game_file("QBX.SAV"), file);
}

}  // namespace
