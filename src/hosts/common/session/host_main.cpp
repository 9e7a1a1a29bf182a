// host_main.cpp: what a windowed game does first. Reads the host's options,
// enters the game's folder and runs the game.
#include "hosts/common/session/host_main.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "daily/day.h"
#include "files/folder.h"
#include "files/open_file.h"
#include "files/shown_name.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/options/options.h"
#include "hosts/common/race/day_deals.h"
#include "hosts/common/race/day_race.h"
#include "hosts/common/race/race_farewell.h"
#include "hosts/common/replay/replay_session.h"
#include "hosts/common/run_self/run_self.h"
#include "hosts/common/session/ending_message.h"
#include "hosts/common/session/session.h"
#include "hosts/common/table_check/table_check.h"
#include "hosts/common/trace/trace.h"
#include "recordings/link.h"
#include "recordings/record.h"
#include "recordings/recording.h"
#include "shell/game.h"

namespace {

// Every ending of the program's own goes this one way, so a player who
// started it without a console is told too.
[[noreturn]] void fail(const std::string& message) {
    say_ending(message, EndingKind::Error);
    std::exit(2);
}

// What the recording raced solved, for the farewell to set the racer's time
// beside its player's: read by a run of this program of its own, since the
// race hands over before the recording has played its solve. Without it
// (the program cannot start itself again) the farewell shows the racer's alone.
void read_their_solves(const HostOptions& options) {
    const std::string solves = options.replay_folder + "/solves.json";
    if (run_self({"--race", options.race_path, "--read-solves", solves}) != 0) return;
    std::string text;
    if (read_file_start(solves, kRecordingMaxBytes, &text)) race_farewell_theirs_of(text);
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
    // The run that only reads the solves of the recording raced.
    const bool reading = race && !options->read_solves_path.empty();
    ReplayPlan plan;
    plan.kind = reading ? ReplayKind::Read : race ? ReplayKind::Race : ReplayKind::Watch;
    plan.race_puzzle = options->race_puzzle;
    plan.again = "the same command races this deal again";
    if (plan.kind == ReplayKind::Race) plan.answer_path = options->record_path;
    switch (replay_session_start(script, plan, &options->replay_folder, &error)) {
    case ReplayStarted::Yes: break;
    case ReplayStarted::Refused: fail(error);
    case ReplayStarted::NoAnswer:
        remove_own_folder(options->replay_folder);  // the replay's own folder goes however it ends
        fail("cannot write " + shown_name(options->record_path) + ": " + error);
    }
    if (plan.kind != ReplayKind::Race) return;
    read_their_solves(*options);
    options->record_path.clear();  // open already
}

// The day's deal: its own recording, raced as any is, in a folder of its
// own; the history of the days stays where the game keeps its files.
void start_day(HostOptions* options) {
    const int32_t today = day_today();
    const int32_t day = options->day >= 0 ? options->day : today;
    if (day < 0) fail("no day's deals today: the days are " + day_range_text());
    const int game = day_race_puzzle(day, options->race_puzzle);
    const std::string name = "the day's deal of " + day_text(day);
    Script script;
    std::string error;
    if (!recording_of_text(day_recording_of(day, game), name, &script, &error)) fail(error);
    options->start_dir = current_folder();
    ReplayPlan plan;
    plan.kind = ReplayKind::Race;
    plan.race_puzzle = game;
    plan.again = "played again that day, it is practice";
    plan.answer_path = options->record_path;
    switch (replay_session_start(script, plan, &options->replay_folder, &error)) {
    case ReplayStarted::Yes: break;
    case ReplayStarted::Refused: fail(error);
    case ReplayStarted::NoAnswer:
        remove_own_folder(options->replay_folder);  // the replay's own folder goes however it ends
        fail("cannot write " + shown_name(options->record_path) + ": " + error);
    }
    day_race_start(day, game, today);
    options->race_path = name;     // for its messages
    options->record_path.clear();  // open already
}

}  // namespace

int host_main(int argc, char** argv, const std::string& default_dir) {
    // Now, before any folder changes.
    run_self_remember(argv[0]);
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
    options.read_solves_path = absolute_path(options.read_solves_path);

    if (!options.dir.empty() && !enter_folder(options.dir))
        fail("cannot use the folder " + shown_name(options.dir) + ": " + std::strerror(errno));
    if (!options.trace_path.empty() && !trace_open(options.trace_path))
        fail("cannot write " + shown_name(options.trace_path) + ": " + std::strerror(errno));

    game_clock_start();
    if (!options.replay_path.empty() || !options.race_path.empty()) start_replay(&options);
    if (options.daily) start_day(&options);
    if (!options.record_path.empty() && !record_open(options.record_path, game_start_seconds(), table_loads, &error)) {
        remove_own_folder(options.replay_folder);
        fail("cannot write " + shown_name(options.record_path) + ": " + error);
    }
    session_start(options);
    trace_mark("start");
    session_end(game_main());
}
