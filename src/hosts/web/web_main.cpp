// web_main.cpp: quibbex in a browser page. The page mounts the player's
// stored files at /save before this runs; the game plays there.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "files/folder.h"
#include "files/open_file.h"
#include "hosts/common/command_line.h"
#include "hosts/common/deal_title.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/key_pointer.h"
#include "hosts/common/output_file.h"
#include "hosts/common/race_farewell.h"
#include "hosts/common/race_run.h"
#include "hosts/common/replay_feed.h"
#include "hosts/common/session.h"
#include "hosts/common/table_check.h"
#include "platform/host.h"
#include "recordings/record.h"
#include "recordings/recording_fields.h"
#include "recordings/replay_start.h"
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

// The recording the page wrote at path, fed to the game in a folder of its
// own; false (and the page told why) when it cannot be replayed.
bool start_replay(const char* path, RecordingStart* start) {
    std::string text;
    read_file_start(path, kRecordingMaxBytes + 1, &text);
    Script script;
    ReplayStart replay;
    std::string error;
    if (!recording_of_text(text, "link", &script, &error) || !replay_prepare_in(script, kReplayDir, &replay, &error)) {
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
    // Tab moves between the page's own controls (no keyboard trap).
    key_pointer_takes_tab(false);
    key_pointer_echoes(false);
    const char* replay = nullptr;
    int64_t start_seconds = 0;
    // The page gives these; anything else it would not.
    std::string replay_path, when, puzzle, theirs;
    int race_puzzle = 0;
    bool race = false, verify = false;
    CommandLine line(argc, argv);
    while (line.next()) {
        if (line.operand()) continue;
        if (line.word() == "--time" && line.take_value(&when) && parse_script_time(when, &start_seconds))
            game_clock_fix_calendar(start_seconds);
        if (line.word() == "--replay" && line.take_value(&replay_path)) replay = replay_path.c_str();
        // A race and a recording only read are replays of their kind.
        if (line.word() == "--race" && line.take_value(&replay_path)) race = (replay = replay_path.c_str()) != nullptr;
        if (line.word() == "--verify" && line.take_value(&replay_path))
            verify = (replay = replay_path.c_str()) != nullptr;
        if (line.word() == "--puzzle" && line.take_value(&puzzle)) race_puzzle = puzzle_of_word(puzzle);
        // The recording's player's solve of the deal raced, as the page read
        // it: "READING,NAME" (minutes x 100 + seconds; -1: not solved).
        if (line.word() == "--theirs" && line.take_value(&theirs)) {
            const size_t comma = theirs.find(',');
            if (comma != std::string::npos) race_farewell_theirs(theirs.substr(comma + 1), std::atol(theirs.c_str()));
        }
    }
    if (replay) {
        RecordingStart start;
        if (!start_replay(replay, &start)) return 2;
        if (verify) {
            web_host_verifying();
            // Read (verified) unseen to its end, never handed over to.
            race_run_read_start();
        } else if (race) {
            // The answer, for "Share your answer", carries the recording's header.
            race_run_start(race_puzzle);
            race_farewell_start("");  // the page offers Race again
            std::string error;
            if (!record_open_as(kRecordingFile, start, &error))
                std::fprintf(stderr, "no recording: %s\n", error.c_str());
        }
    } else {
        if (!enter_folder(kPlayerDir)) std::perror(kPlayerDir);
        place_splash_picture();
        std::string error;
        if (!record_open(kRecordingFile, game_start_seconds(), table_loads, &error))
            std::fprintf(stderr, "no recording: %s\n", error.c_str());
    }
    web_host_start();
    session_end(game_main());
}
