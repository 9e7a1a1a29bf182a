// replay_start.h: the start of a replay, alike in every host: a folder of
// its own made from the recording's header and entered, and its events at
// their game times. (A recording is read with recording_of_text or
// load_recording, link.h.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "recordings/script.h"

struct ReplayStart {
    int64_t start_seconds = 0;      // the recording's calendar second at start
    std::vector<HostEvent> events;  // in time order, each with its at_ms
    uint32_t end_ms = 0;            // where the recording ends
    std::string folder;             // the folder it plays in, now the current one
};

// Makes the replay's folder, enters it and takes the recording's events:
// a new folder under the system's temporary one (the window's replay), or
// with _in the folder named (the page's, made anew in a file system of its
// own each time the page loads). False with *error when the folder cannot
// be made, filled or entered. The farewell then says that the game was a
// replay.
bool replay_prepare(const Script& script, ReplayStart* replay, std::string* error);
bool replay_prepare_in(const Script& script, const std::string& folder, ReplayStart* replay, std::string* error);
