// recording.cpp: a recording's header, written from the game's folder and
// turned back into a folder for a replay.
#include "recordings/recording.h"

#include <random>
#include <system_error>

#include "files/dos_name.h"
#include "files/utf8_path.h"
#include "recordings/game_splash.h"

namespace {

// Only a regular file that opens, as the game's own readers take it.
bool read_start_of(const std::string& name, size_t most, std::string* bytes) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_of_utf8(name), error)) return false;
    std::FILE* file = open_utf8(name, "rb");
    if (!file) return false;
    bytes->assign(most, '\0');
    bytes->resize(std::fread(bytes->data(), 1, most, file));
    std::fclose(file);
    return true;
}

bool write_new_file(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
    std::FILE* file = open_utf8(utf8_of_path(path), "wb");
    bool ok = file && std::fwrite(data, 1, size, file) == size;
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) *error = "cannot write " + utf8_of_path(path);
    return ok;
}

const std::string& game_splash_bytes() {
    static const std::string bytes(reinterpret_cast<const char*>(kGameSplash), kGameSplash_size);
    return bytes;
}

}  // namespace

RecordingStart recording_start_here(int64_t start_seconds) {
    RecordingStart start;
    start.start_seconds = start_seconds;
    start.has_table = read_start_of(find_dos_name("QBX.SAV"), kRecordingTableBytes, &start.table);
    // One byte more than the game's picture tells a longer file apart.
    std::string splash;
    if (read_start_of(find_dos_name("VORTELAN.PCX"), kGameSplash_size + 1, &splash))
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
    return std::string(kRecordingFormat) + " " + std::to_string(kRecordingVersion) + "\n" +
           "start " + script_time(start.start_seconds) + "\n" +
           "table " + (start.has_table ? (start.table.empty() ? "empty" : hex_of_bytes(start.table)) : "none") +
           "\n" + "splash " + recorded_splash_name(start.splash) + "\n";
}

bool recording_fill_folder(const std::filesystem::path& dir, const RecordingStart& start, std::string* error) {
    if (start.has_table && !write_new_file(dir / "QBX.SAV", start.table.data(), start.table.size(), error))
        return false;
    if (start.splash != RecordedSplash::None &&
        !write_new_file(dir / "VORTELAN.PCX", kGameSplash, kGameSplash_size, error))
        return false;
    return true;
}

bool recording_make_folder(const RecordingStart& start, std::filesystem::path* folder, std::string* error) {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::error_code failed;
    const fs::path temp = fs::temp_directory_path(failed);
    for (int tries = 0; !failed && tries < 100; ++tries) {
        const fs::path candidate = temp / ("quibbex-replay-" + std::to_string(seed()));
        if (fs::create_directory(candidate, failed)) {
            *folder = candidate;
            if (recording_fill_folder(candidate, start, error)) return true;
            fs::remove_all(candidate, failed);
            return false;
        }
    }
    *error = "cannot make a folder for the replay: " + (failed ? failed.message() : std::string("all names taken"));
    return false;
}

