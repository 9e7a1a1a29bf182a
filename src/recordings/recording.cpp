// recording.cpp: a recording's header, written from the game's folder and
// turned back into a folder for a replay.
#include "recordings/recording.h"

#include <cerrno>
#include <cstring>

#include "files/dos_name.h"
#include "files/folder.h"
#include "files/open_file.h"
#include "files/shown_name.h"
#include "recordings/game_splash.h"

namespace {

bool write_new_file(const std::string& name, const void* data, size_t size, std::string* error) {
    if (create_new_file(name, std::string(static_cast<const char*>(data), size))) return true;
    *error = "cannot make " + name + " in the replay's folder: " + std::strerror(errno);
    return false;
}

const std::string& game_splash_bytes() {
    static const std::string bytes(reinterpret_cast<const char*>(kGameSplash), kGameSplash_size);
    return bytes;
}

}  // namespace

// Read as the game's own load reads them (files/open_file.h): never through
// a stranger's link, never a pipe, never half of a write in place. What the
// game could not open, or opened but would not load, is carried as none.
RecordingStart recording_start_here(int64_t start_seconds, TableLoads table_loads) {
    RecordingStart start;
    start.start_seconds = start_seconds;
    start.has_table = read_file_start(find_dos_name("QBX.SAV"), kRecordingTableBytes, &start.table) &&
                      table_loads(start.table);
    if (!start.has_table) start.table.clear();
    // One byte more than the game's picture tells a longer file apart.
    std::string splash;
    if (read_file_start(find_dos_name("VORTELAN.PCX"), kGameSplash_size + 1, &splash))
        start.splash = splash == game_splash_bytes() ? RecordedSplash::Game : RecordedSplash::Own;
    return start;
}

const char* recorded_splash_name(RecordedSplash splash) {
    switch (splash) {
    case RecordedSplash::Game: return "game";
    case RecordedSplash::Own: return "own";
    case RecordedSplash::None: break;
    }
    return "none";
}

std::string recording_header(const RecordingStart& start) {
    std::string header = std::string(kRecordingFormat) + " " + std::to_string(kRecordingVersion) + "\n" + "start " +
                         script_time(start.start_seconds) + "\n" + "table " +
                         (start.has_table ? (start.table.empty() ? "empty" : hex_of_bytes(start.table)) : "none") +
                         "\n" + "splash " + recorded_splash_name(start.splash) + "\n";
    if (start.answers_puzzle)
        header += std::string("answers ") + puzzle_word(start.answers_puzzle) + " " + start.answers_code + "\n";
    return header;
}

bool recording_fill_folder(const RecordingStart& start, std::string* error) {
    for (const char* name : {"QBX.SAV", "VORTELAN.PCX"}) {
        if (name_taken(name, true)) {
            *error = shown_name(current_folder()) + " holds " + name + " already; a recording brings its own";
            return false;
        }
    }
    if (start.has_table && !write_new_file("QBX.SAV", start.table.data(), start.table.size(), error))
        return false;
    if (start.splash != RecordedSplash::None &&
        !write_new_file("VORTELAN.PCX", kGameSplash, kGameSplash_size, error))
        return false;
    return true;
}

bool recording_make_folder(const RecordingStart& start, std::string* folder, std::string* error) {
    if (!make_own_folder("quibbex-replay-", folder, error)) return false;
    if (enter_folder(*folder) && recording_fill_folder(start, error)) return true;
    if (error->empty()) *error = "cannot enter " + shown_name(*folder) + ": " + std::strerror(errno);
    remove_own_folder(*folder);
    folder->clear();
    return false;
}
