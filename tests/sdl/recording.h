// recording.h: a window game's --record script, replayed by the runner,
// and what the window tests look for on the screens they pass through.
#pragma once

#include <string>

#include "support/runner.h"
#include "xsession.h"

// The start time the recording's header gives; "" when it has none yet.
inline std::string recording_start_time(const std::string& script) {
    const size_t at = script.find("\nstart ");
    return at == std::string::npos ? "" : script.substr(at + 7, 19);
}

// The recording at `path` so far, replayed in a fresh folder made from its
// header, with `more` appended (a wait lets the game take the last of it).
inline ScriptResult replay_recording(const std::string& path, const std::string& more = "") {
    return run_script(ScriptRun(read_text_file(path) + more));
}

// The name-entry screen's field, a white frame (257, 95)-(383, 115).
inline bool shows_name_entry(const Picture& p) {
    return p.at(257, 105) == 15 && p.at(383, 105) == 15 && p.at(320, 95) == 15 && p.at(320, 105) == 0;
}
