// command_line_test.cpp: the runner's command line where the files are a
// stranger's: --replay plays a recording and nothing else, "--" ends the
// options, --verify of several recordings takes no option that writes, and
// the runner starts itself again, never a program found in PATH.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "files/spawn.h"
#include "support/runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

const std::string kRecording = "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable 00\nsplash none\nwait 500\n";
const std::string kUsageEnd = " (see quibbex-script --help)\n";

// The native runner only: the files are named as POSIX names them.
bool other_runner() {
    const char* other = std::getenv("QBX_SCRIPT");
    return other && *other;
}

Spawned runner_in(const fs::path& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all = {QBX_SCRIPT_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return spawn_as(0, dir.string(), all);
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A stranger's "recording" with no header is a script, and a script writes
// where the player may: --replay refuses it, where running it as a script
// does what it says. A recording, or a link to one, replays with the
// player's own outputs.
TEST(RunnerCommandLine, ReplayPlaysOnlyARecording) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    const TempDir dir_folder("qbx-replay");
    const fs::path& dir = dir_folder.path();
    put(dir / "game.qbx", "wait 100\ndump notes.txt\n");
    put(dir / "notes.txt", "mine\n");
    put(dir / "rec.qbx", kRecording);
    const Spawned linked = runner_in(dir, {"--link", "rec.qbx"});
    ASSERT_EQ(linked.status, 0) << linked.err;
    put(dir / "link.txt", linked.out);

    const Spawned refused = runner_in(dir, {"--replay", "game.qbx"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "game.qbx:1: not a recording (its first command is not quibbex-recording)\n");
    EXPECT_EQ(read_file((dir / "notes.txt").string()), "mine\n");

    for (const char* name : {"rec.qbx", "link.txt"}) {
        SCOPED_TRACE(name);
        fs::remove(dir / "end.png");
        const Spawned played = runner_in(dir, {"--replay", name, "--shot", "end.png"});
        EXPECT_EQ(played.status, 0) << played.err;
        EXPECT_EQ(played.out, "");
        EXPECT_EQ(read_picture((dir / "end.png").string()).width, 640);
    }

    const struct {
        std::vector<std::string> args;
        std::string err;
    } misused[] = {
        {{"--replay"}, "quibbex-script: option --replay needs a value"},
        {{"--replay", "rec.qbx", "link.txt"}, "quibbex-script: one script only, and 'link.txt' is a second"},
        {{"--replay", "rec.qbx", "--race", "rec.qbx", "game.qbx"},
         "quibbex-script: one script only, and 'game.qbx' is a second"},
        {{"--race", "rec.qbx", "--replay", "rec.qbx"},
         "quibbex-script: --race goes with none of --verify, --replay and --link"},
        {{"--replay", "rec.qbx", "--time", "1994-03-05T10:20:30"},
         "quibbex-script: a recording gives its own start time; --time does not go with it"},
    };
    for (const auto& c : misused) {
        SCOPED_TRACE(c.args.back());
        const Spawned r = runner_in(dir, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.err + kUsageEnd);
    }

    // Played as a script, the file is a program: it writes over the notes.
    const Spawned ran = runner_in(dir, {"game.qbx"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_NE(read_file((dir / "notes.txt").string()), "mine\n");
}

// Past "--" every word is a file, however it begins; before it, "--" is no
// option's value.
TEST(RunnerCommandLine, DashDashEndsTheOptions) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    const TempDir dir_folder("qbx-dash-dash");
    const fs::path& dir = dir_folder.path();
    put(dir / "a.qbx", kRecording);
    put(dir / "--dump=a.qbx", kRecording);
    put(dir / "--shot=x.png", "wait 100\n");
    put(dir / "--version", "wait 100\n");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    } cases[] = {
        {{"--verify", "--", "--dump=a.qbx", "a.qbx"},
         0,
         "--dump=a.qbx: no puzzle solved\na.qbx: no puzzle solved\n",
         ""},
        {{"--verify", "a.qbx", "--", "--dump=a.qbx"},
         0,
         "a.qbx: no puzzle solved\n--dump=a.qbx: no puzzle solved\n",
         ""},
        {{"--verify", "--", "a.qbx"}, 0, "a.qbx: no puzzle solved\n", ""},
        {{"--replay", "--", "--dump=a.qbx"}, 0, "", ""},
        {{"--link", "--", "a.qbx"}, 0, "", ""},
        {{"--", "--shot=x.png"}, 0, "", ""},
        {{"--", "--version"}, 0, "", ""},
        {{"--verify", "--"}, 2, "", "quibbex-script: option --verify needs a value" + kUsageEnd},
        {{"--dump", "--", "a.qbx"}, 2, "", "quibbex-script: option --dump needs a value" + kUsageEnd},
        {{"--", "a.qbx", "--", "--dump=a.qbx"},
         2,
         "",
         "quibbex-script: one script only, and '--' is a second" + kUsageEnd},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const Spawned r = runner_in(dir, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.args[0] != "--link") {
            EXPECT_EQ(r.out, c.out);
        }
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(read_file((dir / "a.qbx").string()), kRecording) << "never a dump's file";
        EXPECT_FALSE(fs::exists(dir / "x.png"));
    }
}

// Several recordings each replay in a run of their own: an option that writes
// a file or names the folder would be taken by every run in turn, so it is
// refused, and nothing is played. With one recording it is taken.
TEST(RunnerCommandLine, VerifyOfSeveralTakesNoOptionThatWrites) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    const TempDir dir_folder("qbx-verify-several");
    const fs::path& dir = dir_folder.path();
    put(dir / "a.qbx", kRecording);
    put(dir / "b.qbx", kRecording);
    fs::create_directory(dir / "d");
    const struct {
        std::vector<std::string> option;
        const char* made;  // what the option writes, with one recording
        std::string refusal;
    } cases[] = {
        {{"--dir", "d"}, "d/QBX.SAV", "--dir goes with --verify of one recording, not of several"},
        {{"--record", "r.qbx"}, "r.qbx", "--record goes with --verify of one recording, not of several"},
        {{"--shot=s.png"}, "s.png", "--shot goes with --verify of one recording, not of several"},
        {{"--text", "t.txt"}, "t.txt", "--text goes with --verify of one recording, not of several"},
        {{"--dump", "d.json"}, "d.json", "--dump goes with --verify of one recording, not of several"},
        {{"--time", "1994-03-05T10:20:30"},
         nullptr,
         "a recording gives its own start time; --time does not go with it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option[0]);
        std::vector<std::string> args = c.option;
        args.insert(args.end(), {"--verify", "a.qbx", "b.qbx"});
        const Spawned two = runner_in(dir, args);
        EXPECT_EQ(two.status, 2);
        EXPECT_EQ(two.out, "");
        EXPECT_EQ(two.err, "quibbex-script: " + c.refusal + kUsageEnd);
        if (c.made) {
            EXPECT_FALSE(fs::exists(dir / c.made));
        }

        args.pop_back();
        const Spawned one = runner_in(dir, args);
        if (!c.made) continue;
        EXPECT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(one.out, "a.qbx: no puzzle solved\n");
        EXPECT_TRUE(fs::exists(dir / c.made));
    }
    // The options that go with each run are taken by each.
    const Spawned limited = runner_in(dir, {"--limit", "100", "--no-mouse", "--verify", "a.qbx", "b.qbx"});
    EXPECT_EQ(limited.status, 3);
    const std::string no_mouse = "I can't find your mouse - did you run your mouse driver?";
    EXPECT_EQ(limited.out, no_mouse + "a.qbx: no puzzle solved\n" + no_mouse + "b.qbx: no puzzle solved\n");
}

TEST(RunnerCommandLine, VersionSaysWhichProgramItIs) {
    const ScriptResult r = run_script(ScriptRun{"", {"--version"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex("quibbex-script \\(Quibbex II\\) \\d+\\.\\d+(\\.\\d+)?\n")))
        << r.out;
    EXPECT_EQ(r.err, "");
}

// Without /proc (here: unmounted in a mount namespace of the test's own), a
// runner started by a bare name cannot tell which program it is: it says so,
// rather than start whatever PATH finds now, here a stranger's
// ./quibbex-script. Started by its path, it starts that path again.
TEST(RunnerCommandLine, VerifyOfSeveralStartsItselfNeverAProgramInPath) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    // A sanitized program reads its options from /proc as it starts, and its
    // leak check cannot end without it: the sanitized build has no such run.
    if (kSanitized) GTEST_SKIP() << "a sanitized runner cannot run without /proc";
    const TempDir dir_folder("qbx-run-self");
    const fs::path& dir = dir_folder.path();
    put(dir / "a.qbx", kRecording);
    put(dir / "b.qbx", kRecording);
    put(dir / "quibbex-script", "#!/bin/sh\necho planted > ran.txt\nexit 0\n");
    chmod((dir / "quibbex-script").c_str(), 0755);
    const struct {
        std::string argv0;
        int status;
        std::string out;
        const char* err;  // a part of it
    } cases[] = {
        {"quibbex-script", 2, "", "quibbex-script: cannot start itself again for each recording"},
        {QBX_SCRIPT_PATH, 0, "a.qbx: no puzzle solved\nb.qbx: no puzzle solved\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argv0);
        const std::string command = "umount -l /proc || exit 99; PATH='" + dir.string() + "'; exec -a '" + c.argv0 +
                                    "' '" QBX_SCRIPT_PATH "' --verify a.qbx b.qbx";
        const Spawned r =
            spawn_as(0, dir.string(), {"unshare", "--mount", "--propagation", "private", "bash", "-c", command});
        if (r.status == 99 || (r.status == 1 && r.err.find("unshare") != std::string::npos))
            GTEST_SKIP() << "no mount namespace of its own here: " << r.err;
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "ran.txt")) << "the planted program ran";
    }
}

// A recording's own folder, made under TMPDIR, goes however the run ends:
// played, verified, offering no race, or stopped at once by an answer or a
// recording that cannot be written.
TEST(RunnerCommandLine, ARecordingsOwnFolderGoesHoweverTheRunEnds) {
    if (other_runner()) GTEST_SKIP() << "the native runner's own";
    const TempDir dir_folder("qbx-own-folder");
    const fs::path& dir = dir_folder.path();
    const fs::path tmp = dir / "tmp";
    fs::create_directory(tmp);
    put(dir / "rec.qbx", kRecording);
    put(dir / "play.qbx", "wait 100\n");
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--replay", "rec.qbx"}, 0},
        {{"--verify", "rec.qbx"}, 0},
        {{"--race", "rec.qbx", "play.qbx"}, 2},
        {{"--replay", "rec.qbx", "--record", "missing/a.qbx"}, 4},
        {{"--race", "rec.qbx", "--record", "missing/a.qbx", "play.qbx"}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        std::vector<std::string> args = {"env", "TMPDIR=" + tmp.string(), QBX_SCRIPT_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Spawned r = spawn_as(0, dir.string(), args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
        for (const auto& left : fs::directory_iterator(tmp)) fs::remove_all(left.path());
    }
}

}  // namespace
