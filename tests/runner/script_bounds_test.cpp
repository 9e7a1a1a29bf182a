// script_bounds_test.cpp: a runaway script stays small. One `type` takes at
// most 4096 characters, and a message quotes at most 40 bytes of a word.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/runner.h"
#include "support/temp_dir.h"

namespace {

TEST(RunnerScriptBounds, TypeTakesAtMost4096Characters) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The limit counts characters, not bytes: the last case is 8192 bytes of UTF-8 and still
    // passes. 16385 is 4 * 4096 + 1, one byte more than 4096 characters can fill at UTF-8's four
    // bytes each.
    const Case cases[] = {
        {std::string(4096, 'a'), true},
        {std::string(4097, 'a'), false},
        {std::string(16385, 'a'), false},  // refused before it is decoded
        {[] {                              // 4096 two-byte characters
             std::string t;
             for (int i = 0; i < 4096; ++i) t += "\xC3\xA9";
             return t;
         }(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.size()) + " bytes");
        const ScriptResult r = run_script("type \"" + c.text + "\"\n");
        if (c.accepted) {
            EXPECT_EQ(r.status, 0) << r.err;
        } else {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.err, "script.qbx:1: the text is longer than 4096 characters\n");
        }
    }
}

TEST(RunnerScriptBounds, AMessageQuotesAtMost40BytesOfAWord) {
    struct Case {
        std::string script, message;
    };
    std::string huge(1000000, 'j');
    // The line end is added after the million letters, so it is not part of the word and the
    // expected count stays 1000000.
    huge += '\n';
    // 40 bytes are quoted whole; at 41 the quote keeps the first 40 and gains "..." and the full
    // length.
    const Case cases[] = {
        {"key " + std::string(40, 'k') + "\n", "script.qbx:1: bad key name '" + std::string(40, 'k') + "'"},
        {"key " + std::string(41, 'k') + "\n",
         "script.qbx:1: bad key name '" + std::string(40, 'k') + "...' (41 bytes)"},
        {huge, "script.qbx:1: unknown command '" + std::string(40, 'j') + "...' (1000000 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.size());
        const ScriptResult r = run_script(c.script);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message + "\n");
    }
}

// A 50 MB `type` line: refused with one short line, its peak memory well
// under 1 GB, where its key events alone once took gigabytes.
TEST(RunnerScriptBounds, AFiftyMegabyteTypeLineIsRefusedInLittleMemory) {
    const TempDir dir_folder("qbx-script-bounds");
    const std::filesystem::path& dir = dir_folder.path();
    {
        // The inner block closes the stream, so the whole script is on disk before the child opens
        // it.
        std::ofstream script(dir / "big.qbx", std::ios::binary);
        script << "type \"" << std::string(50 << 20, 'a') << "\"\n";
    }
    // Forked by hand so that wait4 can report the memory use of this one child.
    const pid_t pid = fork();
    if (pid == 0) {
        // chdir comes first because "out" and "err" are relative names. _exit skips the exit
        // handlers and stdio buffers copied from the test process, and 127 cannot pass for the
        // expected 2.
        if (chdir(dir.c_str()) != 0 || !freopen("out", "w", stdout) || !freopen("err", "w", stderr)) _exit(127);
        execl(QBX_SCRIPT_PATH, QBX_SCRIPT_PATH, "--dir", ".", "big.qbx", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(pid, &status, 0, &usage), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(read_file((dir / "err").string()), "big.qbx:1: the text is longer than 4096 characters\n");
    // Linux gives ru_maxrss in kilobytes, so 1 << 20 of them is 1 GB.
    EXPECT_LT(usage.ru_maxrss, 1L << 20) << "kilobytes at the peak";
}

}  // namespace
