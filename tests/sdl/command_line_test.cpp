// command_line_test.cpp: the desktop game's command line, checked before any
// window opens: a bad option or folder is one line on standard error and
// status 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "xsession.h"

namespace {

TEST(CommandLine, AreCheckedBeforeAnythingStarts) {
    const struct {
        std::vector<std::string> args;
        std::string message;   // the start of the one line
    } cases[] = {
        {{"--bogus"}, "quibbex: unknown option --bogus (see quibbex --help)"},
        {{"--window", "12x"}, "quibbex: bad --window '12x'"},
        {{"--window", "100x100"}, "quibbex: bad --window '100x100'"},
        {{"--fullscreen=yes"}, "quibbex: option --fullscreen takes no value"},
        {{"--record="}, "quibbex: option --record needs a value"},
        {{"--dir", "/nonexistent/folder"}, "quibbex: cannot use the folder /nonexistent/folder: "},
        {{"QBX.SAV"}, "quibbex: unexpected argument 'QBX.SAV'"},
        {{"--", "--fullscreen"}, "quibbex: unexpected argument '--fullscreen'"},
        // A day's deal: the range's first and last dates are played, one
        // past either end is refused, as a malformed date is.
        {{"--daily", "--date", "1999-12-31"},
         "quibbex: no day's deals on 1999-12-31: the days are from 2000-01-01 to 2149-12-31 (see quibbex --help)"},
        {{"--daily", "--date", "2150-01-01"},
         "quibbex: no day's deals on 2150-01-01: the days are from 2000-01-01 to 2149-12-31 (see quibbex --help)"},
        {{"--daily", "--date", "9999-12-31"}, "quibbex: no day's deals on 9999-12-31"},
        {{"--daily", "--date", "2027-04"}, "quibbex: bad date '2027-04' (YYYY-MM-DD, from 2000-01-01 to 2149-12-31)"},
    };
    for (const auto& c : cases) {
        GameRun run(c.args);
        run.pass_dir = false;
        run.display = false;
        Game game(run);
        EXPECT_EQ(game.wait_exit(), 2) << c.message;
        const std::string err = game.err();
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(game.out(), "");
    }
}

TEST(CommandLine, HelpAndVersionSayWhatTheyShouldAndEnd) {
    for (const char* option : {"--help", "--version"}) {
        GameRun run({option});
        run.pass_dir = false;
        run.display = false;
        Game game(run);
        EXPECT_EQ(game.wait_exit(), 0) << option;
        EXPECT_NE(game.out().find(option == std::string("--help") ? "usage: quibbex" : "(Quibbex II) 1.1"),
                  std::string::npos)
            << game.out();
    }
}

}  // namespace
