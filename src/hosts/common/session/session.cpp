// session.cpp: a desktop game's start and end around the schedule: its
// options, the recording, the final picture and PrintScreen's, the farewell
// kept on show and printed on the terminal.
#include "hosts/common/session/session.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/folder.h"
#include "files/shown_name.h"
#include "hosts/common/base/console_text.h"
#include "hosts/common/base/output_file.h"
#include "hosts/common/clock/game_clock.h"
#include "hosts/common/feed/race.h"
#include "hosts/common/input/input_queue.h"
#include "hosts/common/race/day_race.h"
#include "hosts/common/schedule/race_run.h"
#include "hosts/common/schedule/schedule.h"
#include "hosts/common/session/ending_message.h"
#include "hosts/common/session/shots.h"
#include "hosts/common/trace/trace.h"
#include "platform/inspect.h"
#include "recordings/record.h"

namespace {

HostOptions options;
bool ending = false;
bool no_race_said = false;

}  // namespace

void session_start(const HostOptions& chosen) { options = chosen; }

void session_events(const HostEvent* events, size_t count) {
    race_run_bound_answer(count, game_ms());
    record_events(events, count);
}
void session_mark(const char* name) { trace_mark(name); }
// The desktop acts on no notice but a race's.
void session_notice(const HostNotice&) {}

// A recording only read to its end shows nothing: no window opens.
bool host_open_display() { return !options.read_solves_path.empty() || backend_open(options.display); }

void host_screenshot() {
    const HostScreen* screen = schedule_screen();
    if (!screen) return;
    std::string written, error;
    // A replay's folder goes with it: its pictures go where the player was.
    const std::string folder = options.replay_folder.empty() ? "" : options.start_dir;
    if (take_screenshots(*screen, folder, &written, &error))
        std::fprintf(stderr, "quibbex: screenshot: %s\n", written.c_str());
    else
        std::fprintf(stderr, "quibbex: screenshot failed: %s\n", error.c_str());
}

// A recording only read to its end (--read-solves): what it solved goes to
// the file, and nothing else is written or shown.
void session_read_over() {
    std::string error;
    const std::string solved = inspect_value("solved");
    const bool written = write_output_file(
        options.read_solves_path,
        [&](std::FILE* out) { return std::fwrite(solved.data(), 1, solved.size(), out) == solved.size(); }, &error);
    remove_own_folder(options.replay_folder);
    std::fflush(nullptr);
    std::_Exit(written ? 0 : 4);
}

void session_answer_full() {
    std::fputs("quibbex: the answer is as long as a recording may be, and ends here\n", stderr);
}

void session_no_race(const std::string& why) {
    no_race_said = true;
    say_ending(shown_name(options.race_path) + " offers no race: " + why, EndingKind::Error);
    session_end(2);
}

void session_end(int status) {
    if (ending) std::_Exit(status);
    // The recording read ended the game itself (its Quit, a close).
    if (!options.read_solves_path.empty()) session_read_over();
    // The recording ended the game (its player quit) before the board raced
    // was dealt: no race either.
    if (!no_race_said && race_run_watching()) session_no_race(race_missing());
    ending = true;
    record_finish(game_ms());
    // A day's result is kept even when the window was closed on it.
    day_race_save();
    const HostScreen* screen = schedule_screen();
    if (!options.shot_path.empty() && screen) {
        std::string error;
        if (!write_raw_shot(*screen, options.shot_path, &error))
            say_ending("cannot write " + shown_name(options.shot_path) + ": " + error, EndingKind::Error);
    }
    const bool farewell = schedule_farewell_on_show();
    if (screen) backend_print_end(*screen, farewell, schedule_stdout_line_open());
    if (day_race_on() && race_handed_over()) say_text(stdout, day_race_summary() + "\n");
    if (farewell && backend_is_open() && !input_closed()) schedule_farewell(false);
    backend_shut();
    trace_close();
    remove_own_folder(options.replay_folder);
    std::fflush(nullptr);
    std::exit(status);
}
