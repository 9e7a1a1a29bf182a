// session_options.h: the options of a session that every windowed host
// reads alike (the window's and the page's command lines): what it replays
// or races, the puzzle raced, its recording and its last picture.
#pragma once

#include <cstdint>
#include <string>

struct SessionOptions {
    std::string record_path;  // --record: the session as a recording
    std::string replay_path;  // --replay: a recording (or its link) played instead of the player
    std::string race_path;    // --race: a recording whose deal the player plays (race.h)
    int race_puzzle = 0;      // --puzzle: 1 Slide 5, 2 Equal 6, 3 Tri 7; 0 the first played
    std::string shot_path;    // --shot: the screen as a PNG when the program ends
    bool daily = false;       // --daily: the day's deal of --puzzle (daily/day.h), played as a race
    int32_t day = -1;         // --date: its date's number; -1 for the player's today
};

// Whether `option` ("--race") is one of a session's, and whether it takes a
// value (all but --daily do).
bool is_session_option(const std::string& option);
bool session_option_takes_value(const std::string& option);
// Takes such an option and its value ("" for none); false, with *error a
// one-line message, for a value it cannot take (the options then as they
// were).
bool read_session_option(const std::string& option, const std::string& value, SessionOptions* options,
                         std::string* error);
