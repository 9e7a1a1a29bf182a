// replay_start.cpp: a replay's folder made and entered, its events taken.
#include "recordings/replay_start.h"

#include "recordings/recording.h"

bool replay_prepare(const Script& script, ReplayStart* replay, std::string* error) {
    if (!recording_make_folder(script.start, &replay->folder, error)) return false;
    replay->start_seconds = script.start.start_seconds;
    replay->events = script_events(script, &replay->end_ms);
    return true;
}
