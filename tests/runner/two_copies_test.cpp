// two_copies_test.cpp: copies of the game started in one folder (a second
// double-click opens a second window), each solving Slide 5 and saving. Each
// save ranks its time into the table as it is on disk then, so no copy's
// time is lost to another's, however the saves fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <set>
#include <string>
#include <vector>

#include "support/runner.h"
#include "support/slide5_game.h"

namespace {

const std::vector<std::string> kWhen = {"--time", "1994-03-05T10:20:30"};

TEST(RunnerCopies, CopiesSavingIntoOneFolderAtOnceKeepEveryTime) {
    const std::string solved = slide5_solved_script(kWhen);
    ASSERT_FALSE(solved.empty());
    const ScriptResult folder = run_script(ScriptRun{"", kWhen});
    const std::vector<std::string> names = {"Ann", "Bob", "Cy", "Di"};
    std::vector<std::future<ScriptResult>> copies;
    for (const std::string& name : names) {
        ScriptRun run{solved + "wait 2500\ntype \"" + name + "\"\nkey Enter\nwait 500\n", kWhen};
        run.dir = folder.dir;
        copies.push_back(std::async(std::launch::async, [run] { return run_script(run); }));
    }
    // The table each game shows after its save is the one it saved: the last
    // to save shows every name.
    int shows_all = 0;
    for (auto& copy : copies) {
        const ScriptResult r = copy.get();
        EXPECT_EQ(r.status, 0) << r.err;
        std::set<std::string> shown;
        for (int place = 0; place < 8; ++place) shown.insert(r.dump["hi_score"][place]["names"][0]);
        shows_all += std::all_of(names.begin(), names.end(), [&](const std::string& n) { return shown.count(n); });
    }
    EXPECT_GE(shows_all, 1);
    // Every copy's name, whichever saved last; the same solve times, in the
    // order the saves came.
    const ScriptResult after = run_script([&] {
        ScriptRun run{"wait 100\n", kWhen};
        run.dir = folder.dir;
        return run;
    }());
    std::set<std::string> kept;
    for (int place = 0; place < 8; ++place) kept.insert(after.dump["hi_score"][place]["names"][0]);
    for (const std::string& name : names) EXPECT_EQ(kept.count(name), 1u) << name << " in " << after.dump["hi_score"].dump();
}

}  // namespace
