// scores_test.cpp: the best times as the whole program reads them at start-up,
// through the runner's state dump, and the file left alone until a new entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/runner.h"

namespace {

const char kQuit[] = "wait 500\nclick 575 333\nwait 500\n";

void put16(std::string& file, size_t at, int16_t value) {
    file[at] = static_cast<char>(value & 0xFF);
    file[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Names "N11".."N83" and times 101..803 in places 1 to 8, "spare" in place 9.
std::string save_file() {
    std::string file(458, '\0');
    file.replace(0, 4, std::string("Q&X\x02", 4));
    int32_t sum = 0;
    for (int place = 1; place <= 8; ++place)
        for (int column = 0; column < 3; ++column) {
            const int16_t time = static_cast<int16_t>(100 * place + column + 1);
            put16(file, sav_time_offset(place, column + 1), time);
            sum += time;
            const std::string name = "N" + std::to_string(place) + std::to_string(column + 1);
            file.replace(sav_name_offset(place, column + 1), name.size(), name);
        }
    file.replace(sav_name_offset(9, 1), 5, "spare");
    put16(file, sav_time_offset(9, 2), 1234);
    for (int i = 0; i < 4; ++i) file[454 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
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
    put16(file, sav_time_offset(3, 3), 304);  // one time changed, the checksum not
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
