// output_links_test.cpp: the runner's own outputs (a picture, the text, the
// state) follow the rules of the best times: in a shared folder a stranger's
// link is never written through, and nothing is made through a link.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(RunnerOutputs, AStrangersLinkInASharedFolderIsNotWrittenThrough) {
    if (const char* other = std::getenv("QBX_SCRIPT"); other && *other)
        GTEST_SKIP() << "links of other users are a POSIX rule; this runner is another system's";
    const fs::path box = make_temp_dir("qbx-output-links");
    chmod(box.c_str(), 0755);
    const fs::path shared = box / "shared", victim = box / "victim.conf";
    fs::create_directory(shared);
    chmod(shared.c_str(), 01777);
    {
        std::ofstream(victim) << "precious\n";
    }
    chmod(victim.c_str(), 0600);
    const std::string links = "cd '" + shared.string() +
                              "' && ln -s ../victim.conf a.png && ln -s ../victim.conf a.txt && "
                              "ln -s ../made.json a.json";
    ASSERT_EQ(std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups -- sh -c \"" + links + "\"").c_str()),
              0);
    const std::pair<const char*, const char*> outputs[] = {{"shot", "a.png"}, {"text", "a.txt"}, {"dump", "a.json"}};
    for (const auto& [command, name] : outputs) {
        SCOPED_TRACE(command);
        const ScriptResult r = run_script("wait 500\n" + std::string(command) + " " + (shared / name).string() + "\n");
        EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_symlink(shared / name));
    }
    EXPECT_EQ(read_file(victim.string()), "precious\n");
    EXPECT_FALSE(fs::exists(box / "made.json"));
    fs::remove_all(box);
}

}  // namespace
