// web_main.cpp: quibbex in a browser page. The page mounts the player's
// stored files at /save before this runs; the game plays there.
#include <cstdio>
#include <cstring>
#include <string>

#include <emscripten.h>

#include "files/folder.h"
#include "files/open_file.h"
#include "hosts/common/deal_title.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/output_file.h"
#include "hosts/common/race_run.h"
#include "hosts/common/replay_feed.h"
#include "hosts/common/session.h"
#include "platform/host.h"
#include "recordings/record.h"
#include "recordings/recording_fields.h"
#include "recordings/replay_start.h"
#include "shell/game.h"
#include "web_host.h"

namespace {

constexpr const char* kPlayerDir = "/save";
// A race's recording runs unseen to the first move, a recording only read
// (verified) to its end; neither is ever handed over to (see race_run.h).
constexpr int kNeverHandedOver = -1;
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

// The recording the page wrote at path, fed to the game in a folder of its
// own; false (and the page told why) when it cannot be replayed.
bool start_replay(const char* path, RecordingStart* start) {
    std::string text;
    read_file_start(path, kRecordingMaxBytes + 1, &text);
    Script script;
    ReplayStart replay;
    std::string error;
    if (!recording_of_text(text, "link", &script, &error) || !replay_prepare(script, &replay, &error)) {
        js_replay_refused(error.c_str());
        return false;
    }
    *start = script.start;
    replay_start(std::move(replay));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    game_clock_start();
    const char* replay = nullptr;
    int64_t start_seconds = 0;
    int race_puzzle = 0;
    bool race = false, verify = false;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--time") == 0 && parse_script_time(argv[i + 1], &start_seconds))
            game_clock_fix_calendar(start_seconds);
        if (std::strcmp(argv[i], "--replay") == 0) replay = argv[i + 1];
        if (std::strcmp(argv[i], "--race") == 0) race = (replay = argv[i + 1]) != nullptr;
        if (std::strcmp(argv[i], "--verify") == 0) verify = (replay = argv[i + 1]) != nullptr;
        if (std::strcmp(argv[i], "--puzzle") == 0) race_puzzle = puzzle_of_word(argv[i + 1]);
    }
    if (replay) {
        RecordingStart start;
        if (!start_replay(replay, &start)) return 2;
        if (verify) {
            web_host_verifying();
            race_run_start(kNeverHandedOver);
        } else if (race) {
            // The answer, for "Share your answer", carries the recording's header.
            race_run_start(race_puzzle);
            std::string error;
            if (!record_open_as(kRecordingFile, start, &error))
                std::fprintf(stderr, "no recording: %s\n", error.c_str());
        }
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
