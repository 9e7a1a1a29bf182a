// replay_start.cpp: a replay's folder made and entered, its events taken.
#include "recordings/replay_start.h"

#include <cerrno>
#include <cstring>

#include "files/folder.h"
#include "files/shown_name.h"
#include "ground/replay_run.h"
#include "recordings/recording.h"

namespace {

// Both ways of preparing call this last, once the folder is filled, so a failed start never notes
// a replay. script_events sets end_ms as well as giving the events.
void take_events(const Script& script, ReplayStart* replay) {
    note_replay();
    replay->start_seconds = script.start.start_seconds;
    replay->events = script_events(script, &replay->end_ms);
}

}  // namespace

bool replay_prepare(const Script& script, ReplayStart* replay, std::string* error) {
    if (!recording_make_folder(script.start, &replay->folder, error)) return false;
    take_events(script, replay);
    return true;
}

bool replay_prepare_in(const Script& script, const std::string& folder, ReplayStart* replay, std::string* error) {
    if (!make_folder(folder) || !enter_folder(folder)) {
        *error = "cannot enter " + shown_name(folder) + ": " + std::strerror(errno);
        return false;
    }
    // This fills whatever folder is current, so the one named has to be entered first. On failure
    // here that folder stays, and stays the current one.
    if (!recording_fill_folder(script.start, error)) return false;
    replay->folder = folder;
    take_events(script, replay);
    return true;
}
