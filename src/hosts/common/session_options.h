// session_options.h: the options of a session that every windowed host
// reads alike (the window's and the page's command lines): what it replays
// or races, the puzzle raced, its recording and its last picture.
#pragma once

#include <string>

struct SessionOptions {
    std::string record_path;  // --record: the session as a recording
    std::string replay_path;  // --replay: a recording (or its link) played instead of the player
    std::string race_path;    // --race: a recording whose deal the player plays (race.h)
    int race_puzzle = 0;      // --puzzle: 1 Slide 5, 2 Equal 6, 3 Tri 7; 0 the first played
    std::string shot_path;    // --shot: the screen as a PNG when the program ends
};

// Whether `option` ("--race") is one of a session's; each takes a value.
bool is_session_option(const std::string& option);
// Takes the value of such an option; false, with *error a one-line message,
// for a value it cannot take (the options then as they were).
bool read_session_option(const std::string& option, const std::string& value, SessionOptions* options,
                         std::string* error);
