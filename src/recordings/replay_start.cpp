// replay_start.cpp: a replay's folder made and entered, its events taken,
// and the folder removed at the end.
#include "recordings/replay_start.h"

#include <filesystem>
#include <system_error>

#include "files/utf8_path.h"
#include "recordings/recording.h"

namespace {

bool enter(const std::filesystem::path& folder, std::string* error) {
    std::error_code failed;
    std::filesystem::current_path(folder, failed);
    if (failed) *error = "cannot use the folder " + utf8_of_path(folder) + ": " + failed.message();
    return !failed;
}

void take_events(const Script& script, const std::filesystem::path& folder, ReplayStart* replay) {
    replay->folder = utf8_of_path(folder);
    replay->start_seconds = script.start.start_seconds;
    replay->events = script_events(script, &replay->end_ms);
}

}  // namespace

bool replay_prepare(const Script& script, ReplayStart* replay, std::string* error) {
    std::filesystem::path folder;
    if (!recording_make_folder(script.start, &folder, error) || !enter(folder, error)) return false;
    take_events(script, folder, replay);
    return true;
}

bool replay_prepare_in(const Script& script, const std::string& name, ReplayStart* replay, std::string* error) {
    const std::filesystem::path folder = path_of_utf8(name);
    std::error_code made;
    std::filesystem::create_directory(folder, made);
    if (made) {
        *error = "cannot use the folder " + name + ": " + made.message();
        return false;
    }
    if (!enter(folder, error) || !recording_fill_folder(".", script.start, error)) return false;
    take_events(script, folder, replay);
    return true;
}

void replay_folder_remove(const std::string& folder, const std::string& back_to) {
    std::error_code ignored;
    std::filesystem::current_path(path_of_utf8(back_to), ignored);
    std::filesystem::remove_all(path_of_utf8(folder), ignored);
}
