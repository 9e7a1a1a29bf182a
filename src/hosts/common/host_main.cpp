// host_main.cpp: what a windowed game does first. Reads the host's options,
// enters the game's folder and runs the game.
#include "hosts/common/host_main.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/folder.h"
#include "files/shown_name.h"
#include "hosts/common/ending_message.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/options.h"
#include "hosts/common/race_farewell.h"
#include "hosts/common/race_run.h"
#include "hosts/common/replay_feed.h"
#include "hosts/common/session.h"
#include "hosts/common/table_check.h"
#include "hosts/common/trace.h"
#include "recordings/link.h"
#include "recordings/record.h"
#include "shell/game.h"

namespace {

// Every ending of the program's own goes this one way, so a player who
// started it without a console is told too.
[[noreturn]] void fail(const std::string& message) {
    say_ending(message, EndingKind::Error);
    std::exit(2);
}

// The recording's events at their times; the game then plays in a folder of
// the recording's own, made from its header. A race runs them unseen up to
// its hand-over, and its answer carries the recording's header.
void start_replay(HostOptions* options) {
    const bool race = !options->race_path.empty();
    Script script;
    std::string text, error;
    if (!load_recording(race ? options->race_path : options->replay_path, &script, &text, &error)) fail(error);
    options->start_dir = current_folder();
    ReplayStart replay;
    if (!replay_prepare(script, &replay, &error)) fail(error);
    options->replay_folder = replay.folder;
    replay_start(std::move(replay));
    if (!race) return;
    // An answer raced without --puzzle races the deal it answers.
    race_run_start(options->race_puzzle ? options->race_puzzle : script.start.answers_puzzle);
    race_farewell_start("the same command races this deal again");
    if (!options->record_path.empty() && !record_open_as(options->record_path, script.start, &error)) {
        remove_own_folder(options->replay_folder);  // the replay's own folder goes however it ends
        fail("cannot write " + shown_name(options->record_path) + ": " + error);
    }
    options->record_path.clear();   // open already
}

}  // namespace

int host_main(int argc, char** argv, const std::string& default_dir) {
    HostOptions options;
    std::string error;
    switch (parse_options(argc, argv, &options, &error)) {
    case ParseResult::Help: say_ending(usage_text(default_dir), EndingKind::Information); return 0;
    case ParseResult::Version:
        say_ending(std::string("quibbex (Quibbex II) ") + QBX_VERSION + "\n", EndingKind::Information);
        return 0;
    case ParseResult::Error: say_ending(error + " (see quibbex --help)", EndingKind::Error); return 2;
    case ParseResult::Run: break;
    }
    // Files named on the command line are where the player was, not in --dir.
    options.record_path = absolute_path(options.record_path);
    options.shot_path = absolute_path(options.shot_path);
    options.trace_path = absolute_path(options.trace_path);
    options.replay_path = absolute_path(options.replay_path);
    options.race_path = absolute_path(options.race_path);

    if (!options.dir.empty() && !enter_folder(options.dir))
        fail("cannot use the folder " + shown_name(options.dir) + ": " + std::strerror(errno));
    if (!options.trace_path.empty() && !trace_open(options.trace_path))
        fail("cannot write " + shown_name(options.trace_path) + ": " + std::strerror(errno));

    game_clock_start();
    if (!options.replay_path.empty() || !options.race_path.empty()) start_replay(&options);
    if (!options.record_path.empty() && !record_open(options.record_path, game_start_seconds(), table_loads, &error)) {
        remove_own_folder(options.replay_folder);
        fail("cannot write " + shown_name(options.record_path) + ": " + error);
    }
    session_start(options);
    trace_mark("start");
    session_end(game_main());
}
