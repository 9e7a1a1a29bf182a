// replay_start.cpp: a replay's folder made and entered, its events taken.
#include "recordings/replay_start.h"

#include <filesystem>
#include <system_error>

#include "files/utf8_path.h"
#include "recordings/recording.h"

bool replay_prepare(const Script& script, ReplayStart* replay, std::string* error) {
    std::filesystem::path folder;
    if (!recording_make_folder(script.start, &folder, error)) return false;
    replay->folder = utf8_of_path(folder);
    std::error_code entered;
    std::filesystem::current_path(folder, entered);
    if (entered) {
        *error = "cannot use the folder " + replay->folder + ": " + entered.message();
        return false;
    }
    replay->start_seconds = script.start.start_seconds;
    replay->events = script_events(script, &replay->end_ms);
    return true;
}
