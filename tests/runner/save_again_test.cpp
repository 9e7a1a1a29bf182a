// save_again_test.cpp: best times saved over a QBX.SAV that is already
// there. The first save of a folder creates the file; every later one must
// replace it, on every system (a rename that cannot replace a file would
// keep the first save and silently drop all the others).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/runner.h"
#include "support/slide5_solver.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

std::string press(int x, int y) { return press_script(x, y, 200); }
// From the menu into Slide 5, as the menu's button is pressed.
const std::string kSlide5 = "wait 500\n" + press(160, 132) + "wait 300\n";

// The game the script before it has dealt, solved, checked, and the name
// entered at the best-times entry.
std::string solve_and_enter(const std::string& before, const std::string& name) {
    const ScriptResult r = run_script(ScriptRun{before, kWhen});
    EXPECT_EQ(r.dump["Game"], 1) << r.err;
    std::string script;
    for (const int arrow : slide5_solve(slide5_board_of(r.dump["N"]), slide5_board_of(r.dump["S"]))) {
        int x, y;
        slide5_arrow_at(arrow, &x, &y);
        script += press(x, y);
    }
    EXPECT_FALSE(script.empty());
    return script + press(500, 335) + name_entry_script(name, 2500);
}

std::vector<std::string> slide5_names(const std::string& sav) {
    std::vector<std::string> names;
    for (int place = 1; place <= 8; ++place)
        if (!sav_name(sav, place, 1).empty()) names.push_back(sav_name(sav, place, 1));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(RunnerSaveAgain, EverySaveOverAnExistingFileIsKept) {
    // The first run creates QBX.SAV; the second, in the same folder, saves
    // over it twice: after a first game and after a second one.
    const std::string first = kSlide5 + solve_and_enter(kSlide5, "Ada");
    ScriptRun create{first, kWhen};
    create.timeout_seconds = 120;
    const ScriptResult created = run_script(create);
    ASSERT_EQ(created.status, 0) << created.err;
    ASSERT_EQ(slide5_names(created.game_file("QBX.SAV")), std::vector<std::string>({"Ada"}));

    const std::string again = first + kSlide5;
    ScriptRun twice{again + solve_and_enter(again, "Bo"), kWhen};
    twice.dir = created.dir;
    twice.timeout_seconds = 120;
    const ScriptResult saved = run_script(twice);
    ASSERT_EQ(saved.status, 0) << saved.err;
    const std::string sav = saved.game_file("QBX.SAV");
    ASSERT_EQ(sav.size(), 458u);
    EXPECT_EQ(slide5_names(sav), std::vector<std::string>({"Ada", "Ada", "Bo"}));
    EXPECT_FALSE(saved.game_file_exists("QBX.SAV.new")) << "nothing is left beside it";
    EXPECT_EQ(saved.dump["Game"], 0) << "back in the menu";
}
