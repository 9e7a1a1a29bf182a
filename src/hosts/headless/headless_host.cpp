// headless_host.cpp: host.h for the runner. A run is a timeline: the game's
// polls and delays move virtual time on, and each script command happens when
// time reaches it. Input it makes waits in order for the game's next poll.
#include "hosts/headless/headless_host.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "files/folder.h"
#include "files/shown_name.h"
#include "hosts/common/base/console_text.h"
#include "hosts/common/base/write_fully.h"
#include "hosts/common/feed/race.h"
#include "hosts/common/input/key_pointer.h"
#include "hosts/common/png/raw_shot.h"
#include "hosts/common/race/day_race.h"
#include "hosts/common/race/race_farewell.h"
#include "hosts/headless/outputs.h"
#include "hosts/headless/verify.h"
#include "platform/host_local_time.h"
#include "recordings/record.h"

namespace {

// Set by the PC during static initialisation, so it must need no constructor.
const HostScreen* screen = nullptr;

HeadlessConfig config;
uint64_t now_ms = 0;
size_t next_action = 0;
std::deque<HostEvent> queued;
bool finishing = false;

// Once the script is over and all its input handed over, the game is left
// waiting for a player who will not come. It is taken to be waiting after
// this many polls for input: the poll or two with which it checks that a
// button is up again, just before it acts on a click, do not end the run.
constexpr int kWaitingPolls = 10;
int waiting_polls = 0;

void write_error(const std::string& message) { say_text(stderr, "quibbex-script: " + message + "\n"); }

// Writes one of the run's files; false (and a message) when it fails.
bool write_output(ScriptActionKind kind, const std::string& path) {
    std::string error;
    bool ok = true;
    switch (kind) {
    case ScriptActionKind::Shot: ok = write_raw_shot(*screen, path, &error); break;
    case ScriptActionKind::Text: ok = write_text(*screen, path, &error); break;
    case ScriptActionKind::Dump: ok = write_dump(*screen, static_cast<uint32_t>(now_ms), path, &error); break;
    default: break;
    }
    if (!ok) write_error("cannot write " + shown_name(path) + ": " + error);
    return ok;
}

void run(const ScriptAction& action) {
    switch (action.kind) {
    case ScriptActionKind::Event: {
        HostEvent event = action.event;
        event.at_ms = static_cast<uint32_t>(now_ms);   // it happens now, delay or not
        queued.push_back(event);
        break;
    }
    case ScriptActionKind::Quit: headless_finish(0);
    default:
        if (!write_output(action.kind, action.path)) headless_finish(kStatusWriteFailed);
        break;
    }
}

// Moves time on to `target`, running every command due on the way at its
// own time. Past the limit the run ends.
void advance_to(uint64_t target) {
    const auto& actions = config.script.actions;
    while (next_action < actions.size() && actions[next_action].at_ms <= target &&
           actions[next_action].at_ms <= config.limit_ms) {
        const ScriptAction& action = actions[next_action++];
        if (action.at_ms > now_ms) now_ms = action.at_ms;
        run(action);
    }
    if (target > config.limit_ms) {
        now_ms = config.limit_ms;
        headless_finish(kStatusLimit);
    }
    now_ms = target;
}

bool script_done() {
    return next_action == config.script.actions.size() && now_ms >= config.script.end_ms;
}

// The racer's script takes over from the recording: what the recording
// would still have done is dropped, input of its not yet taken too. The
// answer's header names the deal.
void hand_over() {
    if (config.record) record_hand_over(race_game(), race_code());
    queued.clear();
    config.script.actions = std::move(config.race_script.actions);
    for (ScriptAction& action : config.script.actions) action.at_ms += now_ms;
    config.script.end_ms = now_ms + config.race_script.end_ms;
    next_action = 0;
    waiting_polls = 0;
    config.limit_ms = std::min<uint64_t>(now_ms + config.race_limit_ms, kRecordingMaxMs);
}

// An answer stays a recording any host reads: the race ends before input
// that could take it past a recording's bounds is written. (Its time ends
// at the limit.)
void end_before_bounds(size_t count) {
    if (!config.race || !config.record || record_room_for(count, 0)) return;
    write_error("the answer would pass a recording's bounds; the race ends here");
    headless_finish(kStatusLimit);
}

}  // namespace

void headless_start(HeadlessConfig new_config) {
    config = std::move(new_config);
    now_ms = 0;
    next_action = 0;
    queued.clear();
    waiting_polls = 0;
    // An answer raced without --puzzle races the deal it answers.
    if (config.race) {
        race_watch(config.race_puzzle ? config.race_puzzle : config.script.start.answers_puzzle);
        race_farewell_start("the same command races this deal again");
        if (config.day >= 0) day_race_start(config.day, config.race_puzzle, config.today);
    }
}

void headless_finish(int status) {
    if (!finishing && config.race && race_watching()) {
        write_error(config.race_name + " offers no race: " + race_missing());
        status = kStatusScriptError;
    }
    if (!finishing && screen) {
        finishing = true;
        if (!config.shot_path.empty() && !write_output(ScriptActionKind::Shot, config.shot_path))
            status = kStatusWriteFailed;
        if (!config.text_path.empty() && !write_output(ScriptActionKind::Text, config.text_path))
            status = kStatusWriteFailed;
        if (!config.dump_path.empty() && !write_output(ScriptActionKind::Dump, config.dump_path))
            status = kStatusWriteFailed;
        if (config.record) record_finish(static_cast<uint32_t>(now_ms));
        if (config.day >= 0 && !race_watching()) {
            day_race_save();
            say_text(stdout, day_race_summary() + "\n");
        }
        if (!config.verify_name.empty()) {
            say_text(stdout, verify_line(config.verify_name, screen->state_json(), config.script.start) + "\n");
        }
    }
    remove_own_folder(config.remove_at_end);
    std::fflush(nullptr);
    std::_Exit(status);
}

void host_attach(const HostScreen* attached) { screen = attached; }
bool host_open_display() { return config.display_ok; }
int host_mouse_buttons() { return config.mouse_buttons; }
bool host_far_memory(uint32_t) { return config.memory_ok; }
void host_notice(const HostNotice& notice) { race_notice(notice); }

// Virtual time moves 1 ms a poll whatever the game waits for, so the wait the
// PC allows only tells whether the game is idle.
size_t host_poll(HostPoll kind, HostWait wait, HostEvent* out, size_t max) {
    const bool idle = wait.may_wait;
    const uint32_t asked_at = static_cast<uint32_t>(now_ms);  // the time the PC's wait was reckoned at
    if (race_hand_over_now()) hand_over();
    advance_to(now_ms + 1);
    if (kind == HostPoll::Input) {
        if (idle && queued.empty() && !key_pointer_holding() && script_done()) {
            if (++waiting_polls >= kWaitingPolls) headless_finish(0);
        } else {
            waiting_polls = 0;
        }
    }
    // Everything due, in order, as every host hands it over.
    size_t count = 0;
    while (count < max && !queued.empty()) {
        out[count++] = queued.front();
        queued.pop_front();
    }
    // A recording's events are the game's already; a script's keys are the player's.
    if (!config.script.recording) count = key_pointer_hand_over(*screen, wait, asked_at, out, count, max);
    if (config.record) {
        end_before_bounds(count);
        record_events(out, count);
    }
    return count;
}

void host_delay(uint32_t ms) { advance_to(now_ms + ms); }

uint32_t host_ticks_ms() { return static_cast<uint32_t>(now_ms); }

HostLocalTime host_local_time() {
    return calendar_time(host_calendar_seconds(), static_cast<int>(now_ms % 1000), config.fixed_time);
}

int64_t host_calendar_seconds() { return config.start_seconds + static_cast<int64_t>(now_ms / 1000); }

void host_warp_pointer(int, int) {}

void host_write_stdout(const char* text) { write_fully(STDOUT_FILENO, text); }

void host_exit(int status) { headless_finish(status); }
