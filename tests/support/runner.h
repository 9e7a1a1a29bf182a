// runner.h: runs the real game through quibbex-script and reads back what it
// wrote. Each run gets a fresh temporary folder:
//
//   ROOT/script.qbx   the script          ROOT/shot.png, text.txt, dump.json
//   ROOT/game/        the game's folder (--dir): QBX.SAV, VORTELAN.PCX
//
// The runner is started in ROOT, so a file named in the script (`shot a.png`)
// lands in ROOT and is read with result.picture("a.png") and the like.
//
//   ScriptResult r = run_script("wait 500\nclick 575 333\n");
//   EXPECT_EQ(r.status, 0);
//   EXPECT_EQ(r.shot.at(320, 65), 0);           // a palette index
//   EXPECT_EQ(r.dump["Game"], 0);
//   EXPECT_EQ(r.text_at(50, 16, 7), "THANKS!");  // column, row from 1
//
// A run ends with the game, at `quit`, past --limit (status 3), or once the
// script is over and the game keeps polling for input (status 0), so a script
// may simply stop after its last click. The shot, text and dump are always
// asked for and written as the run ends. QBX_KEEP_RUNS=1 in the environment
// keeps the folders for a look afterwards, each named by its test
// (qbx-run-SUITE.TEST-N-XXXXXX, the test's Nth run), with the game's folder
// as it was at the start in game-start/ and ROOT/replay, which runs it again.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/save_file.h"  // QBX.SAV's layout, for the files a run leaves

// A paletted PNG as the runner writes it.
struct Picture {
    int width = 0, height = 0;              // 0 when there was no picture
    std::vector<uint8_t> pixels;            // palette indices, row by row
    std::vector<std::array<uint8_t, 3>> palette;  // RGB of each index
    uint8_t at(int x, int y) const;         // the index at (x, y); 255 off the picture
    std::array<uint8_t, 3> rgb(int x, int y) const;
    // How many pixels of the rectangle (inclusive corners) have this index.
    int count(int left, int top, int right, int bottom, uint8_t index) const;
};

struct ScriptRun {
    ScriptRun(std::string script_text = {}, std::vector<std::string> more_options = {})
        : script(std::move(script_text)), options(std::move(more_options)) {}

    std::string script;                          // the script's text
    std::vector<std::string> options;            // more options: {"--time", "1993-05-01T10:00:00"}
    std::map<std::string, std::string> files;    // written into the game's folder first
    std::string dir;                             // an earlier result's .dir, to go on from its files
                                                 // (keep that result alive until this run is done)
    bool on_stdin = false;                       // pass the script as "-" on standard input
    std::string verb;                            // an option naming the script: "--verify", "--link"
    std::map<std::string, std::string> environment;  // set for the runner, over the test's own
    bool outputs = true;                         // false: no --dir, --shot, --text or --dump given
                                                 // (--verify of several recordings takes none)
    int timeout_seconds = 60;                    // real time, against a hung game
};

struct ScriptResult {
    int status = -1;           // exit status; -1 killed (timeout or signal)
    std::string out, err;      // standard output and error
    std::string root, dir;     // the run's folder and the game's folder in it
    std::string script_name;   // as the runner names it in messages ("script.qbx" or "-")
    Picture shot;              // --shot
    std::vector<std::string> text;  // --text: 25 lines of 80 characters, UTF-8
    nlohmann::json dump;       // --dump; null when it was not written

    // `count` characters of the console from column, row (counted from 1),
    // in UTF-8; cut short at the line's end.
    std::string text_at(int column, int row, int count) const;
    // Files the script itself wrote, by the name it gave them.
    Picture picture(const std::string& name) const;
    nlohmann::json json(const std::string& name) const;
    std::vector<std::string> lines(const std::string& name) const;
    // The bytes of a file of the game's folder (e.g. "QBX.SAV"); empty when
    // missing; exists() tells the two apart.
    std::string game_file(const std::string& name) const;
    bool game_file_exists(const std::string& name) const;

    std::shared_ptr<void> keep;  // the folder is removed with the last copy
};

// Script lines for the player's hand. A press comes a little after the
// pointer reaches its place, as a player's does (a move and a press at one
// instant may be taken by the polls after the loop has read the position);
// a click is the runner's own (move, down, 50 ms, up). Either then leaves
// `settle_ms` for what it set off (a button's press animation takes 190 ms).
inline std::string press_script(int x, int y, int settle_ms) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown\nwait 50\nup\nwait " +
           std::to_string(settle_ms) + "\n";
}
// The name entry after a good time: `wait_ms` for its box to open, `name`
// typed and entered, and a second for the save.
inline std::string name_entry_script(const std::string& name, int wait_ms) {
    return "wait " + std::to_string(wait_ms) + "\ntype \"" + name + "\"\nkey Enter\nwait 1000\n";
}
inline std::string click_script(int x, int y, int settle_ms) {
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\nwait " + std::to_string(settle_ms) + "\n";
}

// The test under way ("Suite.Test"), for naming kept runs; defined by
// support/test_name.cpp in the test programs, absent elsewhere.
extern "C" const char* qbx_current_test_name() __attribute__((weak));

ScriptResult run_script(const ScriptRun& run);
inline ScriptResult run_script(const std::string& script) { return run_script(ScriptRun{script}); }

// Readers for files named by a test itself.
Picture read_picture(const std::string& path);
std::string read_file(const std::string& path);
