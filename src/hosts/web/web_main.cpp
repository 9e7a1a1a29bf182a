// web_main.cpp: quibbex in a browser page. The page mounts the player's
// stored files at /save before this runs; the game plays there.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <emscripten.h>

#include "daily/day.h"
#include "files/folder.h"
#include "files/open_file.h"
#include "hosts/common/base/command_line.h"
#include "hosts/common/base/output_file.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/common/options/session_options.h"
#include "hosts/common/race/day_deals.h"
#include "hosts/common/race/day_race.h"
#include "hosts/common/race/race_farewell.h"
#include "hosts/common/replay/replay_session.h"
#include "hosts/common/session/session.h"
#include "hosts/common/table_check/table_check.h"
#include "platform/host.h"
#include "recordings/record.h"
#include "recordings/recording_fields.h"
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

// A recording's text, fed to the game in a folder of its own; false (and
// the page told why) when it cannot be replayed.
bool start_replay(const std::string& text, const ReplayPlan& plan) {
    Script script;
    std::string error, folder;
    if (!recording_of_text(text, "link", &script, &error)) {
        js_replay_refused(error.c_str());
        return false;
    }
    switch (replay_session_start(script, plan, &folder, &error)) {
    case ReplayStarted::Yes: break;
    case ReplayStarted::Refused: js_replay_refused(error.c_str()); return false;
    case ReplayStarted::NoAnswer: std::fprintf(stderr, "no recording: %s\n", error.c_str()); break;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    game_clock_start();
    // Tab moves between the page's own controls (no keyboard trap).
    key_pointer_takes_tab(false);
    key_pointer_echoes(false);
    int64_t start_seconds = 0;
    // The page gives these; anything else it would not.
    SessionOptions session;
    std::string verify_path, when, theirs;
    CommandLine line(argc, argv);
    while (line.next()) {
        if (line.operand()) continue;
        std::string value, error;
        if (is_session_option(line.word()) && (!session_option_takes_value(line.word()) || line.take_value(&value)))
            read_session_option(line.word(), value, &session, &error);
        if (line.word() == "--time" && line.take_value(&when) && parse_script_time(when, &start_seconds))
            game_clock_fix_calendar(start_seconds);
        // A recording only read is a replay of its kind.
        if (line.word() == "--verify") line.take_value(&verify_path);
        // The recording's player's solve of the deal raced, as the page read
        // it: "READING,NAME" (minutes x 100 + seconds; -1: not solved).
        if (line.word() == "--theirs" && line.take_value(&theirs)) {
            const size_t comma = theirs.find(',');
            if (comma != std::string::npos) race_farewell_theirs(theirs.substr(comma + 1), std::atol(theirs.c_str()));
        }
    }
    ReplayPlan plan;
    plan.folder = kReplayDir;
    std::string replay = session.replay_path;
    if (!session.race_path.empty()) {
        replay = session.race_path;
        plan.kind = ReplayKind::Race;
        plan.race_puzzle = session.race_puzzle;
        plan.again = "";  // the page offers Race again
        // The answer, for "Share your answer", carries the recording's header.
        plan.answer_path = kRecordingFile;
    }
    if (!verify_path.empty()) {
        replay = verify_path;
        // Read (verified) unseen to its end, never handed over to.
        plan.kind = ReplayKind::Read;
    }
    if (session.daily) {
        // The history of the days lies with the player's files; the deal
        // plays in a folder of its own, as a race does.
        if (!enter_folder(kPlayerDir)) std::perror(kPlayerDir);
        const int32_t today = day_today();
        const int32_t day = session.day >= 0 ? session.day : today;
        if (day < 0) {
            js_replay_refused(("no day's deals today: the days are " + day_range_text()).c_str());
            return 2;
        }
        plan.kind = ReplayKind::Race;
        plan.race_puzzle = day_race_puzzle(day, session.race_puzzle);
        plan.again = "";
        plan.answer_path = kRecordingFile;
        if (!start_replay(day_recording_of(day, plan.race_puzzle), plan)) return 2;
        day_race_start(day, plan.race_puzzle, today);
    } else if (!replay.empty()) {
        std::string text;
        read_file_start(replay, kRecordingMaxBytes + 1, &text);
        if (!start_replay(text, plan)) return 2;
        if (plan.kind == ReplayKind::Read) web_host_verifying();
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
