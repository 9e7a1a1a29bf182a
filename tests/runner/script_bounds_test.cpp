// script_bounds_test.cpp: a runaway script stays small. One `type` takes at
// most 4096 characters, and a message quotes at most 40 bytes of a word.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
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
    huge += '\n';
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

// A 50 MB `type` line within 1 GB of address space: refused with one short
// line, where its key events alone once took gigabytes.
TEST(RunnerScriptBounds, AFiftyMegabyteTypeLineIsRefusedInLittleMemory) {
    const std::filesystem::path dir = make_temp_dir("qbx-script-bounds");
    {
        std::ofstream script(dir / "big.qbx", std::ios::binary);
        script << "type \"" << std::string(50 << 20, 'a') << "\"\n";
    }
    const std::string command = "cd '" + dir.string() + "' && prlimit --as=1073741824 " QBX_SCRIPT_PATH
                                " --dir . big.qbx > out 2> err";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(read_file((dir / "err").string()), "big.qbx:1: the text is longer than 4096 characters\n");
    std::filesystem::remove_all(dir);
}

}  // namespace
