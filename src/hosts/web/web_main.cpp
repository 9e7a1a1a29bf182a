// web_main.cpp: quibbex in a browser page. The page mounts the player's
// stored files at /save before this runs; the game plays there.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <emscripten.h>

#include "hosts/common/game_clock.h"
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
// The game as it is played, for "Share this game".
constexpr const char* kRecordingFile = "/tmp/game.qbx";

// The splash picture is part of the program; the folder holds it beside the
// best times, as the game expects.
void place_splash_picture() {
    std::FILE* in = std::fopen("/data/VORTELAN.PCX", "rb");
    if (!in) return;
    std::FILE* out = std::fopen("VORTELAN.PCX", "wb");
    char buffer[4096];
    size_t got;
    while (out && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, got, out);
    if (out) std::fclose(out);
    std::fclose(in);
}

EM_JS(void, js_replay_refused, (const char* message), {
    Module.qbxHost.replayRefused(UTF8ToString(message));
});

// The recording the page wrote at path, fed to the game in a folder of its
// own; false (and the page told why) when it cannot be replayed.
bool start_replay(const char* path) {
    std::string text;
    if (std::FILE* file = std::fopen(path, "rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
        std::fclose(file);
    }
    Script script;
    ReplayStart replay;
    std::string error;
    if (!recording_of_text(text, "link", &script, &error) || !replay_prepare(script, &replay, &error)) {
        js_replay_refused(error.c_str());
        return false;
    }
    replay_start(std::move(replay));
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
        if (!start_replay(replay)) return 2;
    } else {
        if (chdir(kPlayerDir) != 0) std::perror(kPlayerDir);
        place_splash_picture();
        std::string error;
        if (!record_open(kRecordingFile, game_start_seconds(), &error))
            std::fprintf(stderr, "no recording: %s\n", error.c_str());
    }
    web_host_start();
    session_end(game_main());
}
