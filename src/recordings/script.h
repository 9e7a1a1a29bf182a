// script.h: the runner's scripts. A script is a timeline from program start:
// each line is one command, `wait` moves the script's clock on, and every
// other command happens at the clock's time when it is reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"
#include "recordings/recording.h"

enum class ScriptActionKind {
    Event,  // input handed to the game at its next poll
    Shot,   // write the screen as a PNG
    Text,   // write the text console as UTF-8 lines
    Dump,   // write the state as JSON
    Quit,   // end the run, status 0
};

struct ScriptAction {
    uint64_t at_ms;
    ScriptActionKind kind;
    HostEvent event;    // Event
    std::string path;   // Shot, Text, Dump: as written in the script
    int line;
};

struct Script {
    std::vector<ScriptAction> actions;  // in time order
    uint64_t end_ms = 0;                // the clock after the last command
    // A recording (recording.h): its header, read from its first lines. A
    // recording writes no files and is bounded in size, events and time.
    bool recording = false;
    RecordingStart start;
};

// Parses the whole script before anything runs. On a fault returns false and
// sets *error to "NAME:LINE: message", NAME being how the script was named.
// A recording's faults are its header's and its bounds'; a script whose
// first command is not `quibbex-recording` is no recording.
bool parse_script(const std::string& text, const std::string& name, Script* script, std::string* error);

// parse_script, and false with *error ("NAME:1: not a recording ...") too
// when the script is no recording: the one check of every replay.
bool recording_of_text(const std::string& text, const std::string& name, Script* script, std::string* error);

// The script's input events at their game times, as a window or a page
// replays them; *end_ms: where the script ends (its `quit`, else its end).
std::vector<HostEvent> script_events(const Script& script, uint32_t* end_ms);
