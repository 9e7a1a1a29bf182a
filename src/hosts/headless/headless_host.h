// headless_host.h: the runner's host. Time is virtual (each poll 1 ms, a
// delay its length, nothing sleeps) and input comes from a script. The run
// ends with the game, at the script's quit, past the limit, or once the
// script is over, all its input handed over, and the game polls on for input
// that will not come.
#pragma once

#include <cstdint>
#include <string>

#include "recordings/script.h"

struct HeadlessConfig {
    Script script;                  // its file paths already resolved
    uint64_t limit_ms = 3600000;    // the run ends with status 3 past this
    bool display_ok = true;
    int mouse_buttons = 3;
    bool memory_ok = true;
    bool fixed_time = false;        // start_seconds is --time taken as UTC
    int64_t start_seconds = 0;      // local time at start, seconds since 1970
    std::string shot_path, text_path, dump_path;  // written when the run ends
    bool record = false;            // the run is being recorded (record.h)
    std::string verify_name;        // --verify: the recording's name for the line it prints
    std::string remove_at_end;      // a folder of the run's own, removed as it ends
    // --race (hosts/common/feed/race.h): `script` is the recording, run to the
    // hand-over; `race_script` then plays from there, its times counted from
    // the hand-over, and the limit too. The run is bound as a recording is.
    bool race = false;
    int race_puzzle = 0;            // 0: the first puzzle the recording played
    uint64_t race_limit_ms = 3600000;  // from the hand-over
    Script race_script;
    std::string race_name;          // the recording's name, for messages
    // --daily: the date's number (daily/day.h), raced as above from its own
    // recording, its result kept in the history; -1 for none. `today` is the
    // player's date, for the history's days in a row.
    int32_t day = -1;
    int32_t today = -1;
};

// Before the game starts.
void headless_start(HeadlessConfig config);

// Writes the end-of-run files and ends the process. A file that cannot be
// written is reported on standard error and makes the status 4.
[[noreturn]] void headless_finish(int status);

inline constexpr int kStatusScriptError = 2;
inline constexpr int kStatusLimit = 3;
inline constexpr int kStatusWriteFailed = 4;
