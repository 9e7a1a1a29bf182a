// web_main.cpp: quibbex in a browser page. The page mounts the player's
// stored files at /save before this runs; the game plays there.
#include <cstdio>
#include <cstring>
#include <string>

#include <emscripten.h>

#include <vector>

#include "files/folder.h"
#include "files/open_file.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/output_file.h"
#include "hosts/common/record.h"
#include "hosts/common/recording.h"
#include "hosts/common/recording_fields.h"
#include "hosts/common/replay_feed.h"
#include "hosts/headless/script.h"
#include "hosts/common/session.h"
#include "platform/host.h"
#include "shell/game.h"
#include "web_host.h"

namespace {

constexpr const char* kPlayerDir = "/save";
// A replay plays in a folder of its own, never in the player's.
constexpr const char* kReplayDir = "/replay";
// The game as it is played, for "Share this game".
constexpr const char* kRecordingFile = "/tmp/game.qbx";

// The splash picture is part of the program; the folder holds it beside the
// best times, as the game expects.
void place_splash_picture() {
    std::string bytes, error;
    if (!read_file_start("/data/VORTELAN.PCX", 1 << 20, &bytes)) return;
    write_output_file("VORTELAN.PCX", [&](std::FILE* out) {
        return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    }, &error);
}

EM_JS(void, js_replay_refused, (const char* message), {
    Module.qbxHost.replayRefused(UTF8ToString(message));
});

// The recording the page wrote at path, read into its folder and fed to the
// game; false (and the page told why) when it cannot be replayed.
bool start_replay(const char* path, int64_t* start_seconds) {
    std::string text;
    read_file_start(path, kRecordingMaxBytes + 1, &text);
    Script script;
    std::string error;
    if (parse_script(text, "link", &script, &error) && !script.recording)
        error = "link:1: not a recording (its first command is not quibbex-recording)";
    if (!error.empty()) {
        js_replay_refused(error.c_str());
        return false;
    }
    if (!make_folder(kReplayDir) || !enter_folder(kReplayDir) || !recording_fill_folder(script.start, &error)) {
        if (error.empty()) error = "the replay's folder could not be made";
        js_replay_refused(error.c_str());
        return false;
    }
    uint32_t end_ms = 0;
    std::vector<HostEvent> events = script_events(script, &end_ms);
    *start_seconds = script.start.start_seconds;
    replay_start(std::move(events), end_ms);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    game_clock_start();
    const char* replay = nullptr;
    int64_t start_seconds = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--time") == 0 && parse_script_time(argv[i + 1], &start_seconds))
            game_clock_fix_calendar(start_seconds);
        if (std::strcmp(argv[i], "--replay") == 0) replay = argv[i + 1];
    }
    if (replay) {
        // The recording's calendar, on the clock with no time zone, as the runner has it.
        if (!start_replay(replay, &start_seconds)) return 2;
        game_clock_fix_calendar(start_seconds);
    } else {
        if (!enter_folder(kPlayerDir)) std::perror(kPlayerDir);
        place_splash_picture();
        std::string error;
        if (!record_open(kRecordingFile, game_start_seconds(), &error))
            std::fprintf(stderr, "no recording: %s\n", error.c_str());
    }
    web_host_start();
    session_end(game_main());
}
