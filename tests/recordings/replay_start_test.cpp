// replay_start_test.cpp: the start of a replay as every host makes it
// (recordings/replay_start): a recording checked, its folder made from its
// header and entered, its events taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "recordings/replay_start.h"
#include "recordings/script.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(ReplayStart, ARecordingPlaysInAFolderOfItsOwn) {
    const std::string text =
        "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable 51265802\nsplash game\n"
        "wait 100\nkey 'a'\nwait 50\nclick 10 20\nquit\n";
    Script script;
    std::string error;
    ASSERT_TRUE(recording_of_text(text, "game.qbx", &script, &error)) << error;
    const fs::path started_in = fs::current_path();

    ReplayStart replay;
    ASSERT_TRUE(replay_prepare(script, &replay, &error)) << error;
    EXPECT_EQ(fs::current_path(), fs::path(replay.folder));
    EXPECT_NE(fs::path(replay.folder).parent_path(), started_in);
    EXPECT_EQ(fs::file_size("QBX.SAV"), 4u) << "the table as the recording holds it";
    EXPECT_TRUE(fs::exists("VORTELAN.PCX")) << "the game's own splash";
    EXPECT_EQ(replay.start_seconds, 762862830);
    ASSERT_EQ(replay.events.size(), 4u);  // the key, then the click's move, press and release
    EXPECT_EQ(replay.events[0].type, HostEventType::Key);
    EXPECT_EQ(replay.events[0].at_ms, 100u);
    EXPECT_EQ(replay.events[1].type, HostEventType::PointerMove);
    EXPECT_EQ(replay.events[1].at_ms, 150u);
    EXPECT_EQ(replay.events[3].type, HostEventType::ButtonUp);
    EXPECT_EQ(replay.events[3].at_ms, 200u);
    EXPECT_EQ(replay.end_ms, 250u) << "where its quit is, 50 ms after the click's release";

    fs::current_path(started_in);
    fs::remove_all(replay.folder);
}

// One check and one message for every host: a script that is no recording,
// or a damaged header, is refused before any folder is made.
TEST(ReplayStart, OnlyARecordingIsReplayed) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 500\n", "link:1: not a recording (its first command is not quibbex-recording)"},
        {"", "link:1: not a recording (its first command is not quibbex-recording)"},
        {"quibbex-recording 2\n", "link:1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script script;
        std::string error;
        EXPECT_FALSE(recording_of_text(c.text, "link", &script, &error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// A folder named by the host (the page's) is made and filled from the header.
TEST(ReplayStart, ANamedFolderIsMadeAndFilled) {
    Script script;
    std::string error;
    ASSERT_TRUE(recording_of_text("quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable 51265802\nsplash none\n",
                                  "game.qbx", &script, &error))
        << error;
    const fs::path started_in = fs::current_path();
    const TempDir base_folder("qbx-replay-start");
    const fs::path& base = base_folder.path();
    const fs::path named = base / "replay";

    ReplayStart replay;
    ASSERT_TRUE(replay_prepare_in(script, named.string(), &replay, &error)) << error;
    EXPECT_EQ(fs::current_path(), named);
    EXPECT_EQ(replay.folder, named.string());
    EXPECT_EQ(fs::file_size(named / "QBX.SAV"), 4u);
    EXPECT_FALSE(fs::exists(named / "VORTELAN.PCX")) << "splash none";
    fs::current_path(started_in);
}

// A named folder that already holds a table or a splash of its own cannot be
// filled from the header: no replay starts there, and what it holds stays.
TEST(ReplayStart, ANamedFolderThatCannotBeFilledStartsNoReplay) {
    Script script;
    std::string error;
    ASSERT_TRUE(recording_of_text("quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable 51265802\nsplash game\n",
                                  "game.qbx", &script, &error))
        << error;
    const fs::path started_in = fs::current_path();
    for (const char* there : {"QBX.SAV", "qbx.sav", "VORTELAN.PCX"}) {
        SCOPED_TRACE(there);
        const TempDir base_folder("qbx-replay-start");
        const fs::path& base = base_folder.path();
        const fs::path named = base / "replay";
        fs::create_directory(named);
        { std::ofstream(named / there) << "the folder's own"; }

        ReplayStart replay;
        error.clear();
        EXPECT_FALSE(replay_prepare_in(script, named.string(), &replay, &error));
        const std::string said = std::string(" holds ") + (there[0] == 'V' ? "VORTELAN.PCX" : "QBX.SAV") +
                                 " already; a recording brings its own";
        EXPECT_NE(error.find(said), std::string::npos) << error;
        EXPECT_TRUE(replay.folder.empty());
        EXPECT_TRUE(replay.events.empty());
        std::ifstream kept(named / there);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the folder's own");
        fs::current_path(started_in);
    }
}
