// runner_main.cpp: quibbex-script, which plays the whole game from a script
// with virtual time and writes what the screen and the state were.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "daily/day.h"
#include "files/folder.h"
#include "files/open_file.h"
#include "files/shown_name.h"
#include "ground/replay_run.h"
#include "hosts/common/base/command_line.h"
#include "hosts/common/base/console_text.h"
#include "hosts/common/names/deal_title.h"
#include "hosts/common/race/day_deals.h"
#include "hosts/common/race/day_race.h"
#include "hosts/common/run_self/run_self.h"
#include "hosts/common/table_check/table_check.h"
#include "hosts/headless/headless_host.h"
#include "recordings/link.h"
#include "recordings/record.h"
#include "recordings/recording.h"
#include "shell/game.h"

namespace {

const char kUsage[] =
    "usage: quibbex-script [options] SCRIPT        (SCRIPT is a file, or - for standard input)\n"
    "       quibbex-script [options] --replay RECORDING\n"
    "       quibbex-script --verify RECORDING... | --link RECORDING [--base URL]\n"
    "       quibbex-script --race RECORDING [--puzzle PUZZLE] [options] SCRIPT\n"
    "       quibbex-script --daily DATE [--puzzle PUZZLE] [options] SCRIPT\n"
    "  --dir DIR          the run's current directory (QBX.SAV, VORTELAN.PCX)\n"
    "  --time WHEN        local time at start, YYYY-MM-DDTHH:MM:SS (default: now)\n"
    "  --shot FILE.png    when the run ends, write the screen as a PNG\n"
    "  --text FILE.txt    when the run ends, write the 80x25 text console as UTF-8\n"
    "  --dump FILE.json   when the run ends, write the game state as JSON\n"
    "  --no-mouse         the mouse reports no buttons\n"
    "  --no-graphics      no display can be opened\n"
    "  --no-memory        far allocation fails\n"
    "  --limit MS         end the run after MS of virtual time (default 3600000)\n"
    "  --record FILE      write the run as a recording (its input, with a header)\n"
    "  --replay FILE      play a recording (or a file holding its link) and nothing\n"
    "                     else: a file without a recording's header is refused\n"
    "  --verify FILE...   replay each recording and print what it solved, one line\n"
    "                     each, with the deals, times and names (a recording, or a\n"
    "                     file holding its link). A place is within the recording's\n"
    "                     own table, not comparable between recordings; the deal\n"
    "                     and the time are. Several take no --dir, --shot, --text,\n"
    "                     --dump or --record\n"
    "  --race FILE        play the board of FILE's first puzzle: FILE runs unseen up\n"
    "                     to its first move, then SCRIPT from there (with --record,\n"
    "                     the answer, a recording of the same deal)\n"
    "  --daily DATE       play the day's deal of DATE (YYYY-MM-DD, from 2000-01-01\n"
    "                     to 2149-12-31) as a race: SCRIPT from its first move; the\n"
    "                     result goes into the history of the days (QBXDAYS.TXT in\n"
    "                     --dir DIR or here), never into QBX.SAV; --time is the\n"
    "                     player's clock, which the deal does not depend on\n"
    "  --puzzle PUZZLE    the puzzle raced: slide5, equal6 or tri7 (--daily: the\n"
    "                     first the history has no result of that date for)\n"
    "  --link FILE        print the recording as a link; --base URL goes before it\n"
    "  --                 the end of the options: every word after it is a file\n"
    "  --help, --version\n"
    "Script: move X Y | down [left|right|middle] | up [BUTTON] | click X Y [BUTTON]\n"
    "        key 'c'|NAME|CODE | type \"TEXT\" | wait MS | shot FILE | text FILE | dump FILE | quit | close\n"
    "A script is a program, like a shell script: it writes any file you may. Run\n"
    "only your own; play another's file with --replay or --verify.\n"
    "A recording (first command quibbex-recording) replays in a folder of its own\n"
    "made from its header, or in --dir DIR if that holds no QBX.SAV or VORTELAN.PCX.\n"
    "The run ends when the game ends (its own status), at quit (0), once the script\n"
    "is over and the game waits for input (0), or past the limit (3). A bad option\n"
    "or script gives 2 before the game starts; a file that cannot be written, 4.\n";

// Does not return, so callers carry on after it as if the check had passed. It may only be used
// before the game starts, where status 2 still means a bad option or script.
[[noreturn]] void usage_error(const std::string& message) {
    say_text(stderr, "quibbex-script: " + message + " (see quibbex-script --help)\n");
    std::exit(kStatusScriptError);
}

// The checks come before the conversion, so std::stoull gets one to twelve digits and can neither
// throw nor overflow 64 bits. "", "-5" and "10s" are refused and leave *ms as it was.
bool parse_limit(const std::string& text, uint64_t* ms) {
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *ms = std::stoull(text);
    return true;
}

bool read_script(const std::string& name, std::string* text) {
    if (name == "-") {
        *text = std::string(std::istreambuf_iterator<char>(std::cin), {});
        // Reaching the end of standard input is the normal way out of the read; only a stream gone
        // bad is a failure. Empty input is therefore a script of no text, not an error here.
        return !std::cin.bad();
    }
    return read_file_start(name, std::numeric_limits<size_t>::max(), text);
}

// A recording's folder: DIR if the player named one that holds no table and
// no picture yet, else a new one of its own, removed as the run ends.
bool prepare_recording_folder(const std::string& dir, HeadlessConfig* config, std::string* error) {
    // remove_at_end is filled on this path alone. A folder the player named leaves it empty, so
    // nothing of the player's is marked for removal.
    if (dir.empty()) return recording_make_folder(config->script.start, &config->remove_at_end, error);
    // The folder is entered first because recording_fill_folder is given no path: it works in the
    // current directory.
    if (!enter_folder(dir)) {
        *error = "cannot enter " + shown_name(dir) + ": " + std::strerror(errno);
        return false;
    }
    return recording_fill_folder(config->script.start, error);
}

// One game a process: each recording is verified by a run of its own, in
// order, with the options that go with each. The status is the first that is
// not 0.
int verify_each(const std::vector<std::string>& names, const std::vector<std::string>& options) {
    int status = 0;
    for (const std::string& name : names) {
        // Each run gets a fresh copy of the shared options with its own name put last, such as
        // --limit 5000 --verify -- a.rec. The "--" keeps a name that begins with a dash from being
        // read as an option.
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--verify", "--", name});
        const int one = run_self(args);
        // The same answer would come for each recording left, so the loop ends with one message
        // instead of one a file.
        if (one == kSelfUnknown) {
            say_text(stderr,
                     "quibbex-script: cannot start itself again for each recording: it was started by a "
                     "name found in PATH, and the system does not say which program that was; start it by "
                     "its path\n");
            return kStatusScriptError;
        }
        // A run that failed to start is reported and the loop goes on, so the later recordings are
        // still verified.
        if (one < 0)
            std::fprintf(stderr, "quibbex-script: cannot replay %s: the runner did not start again\n",
                         shown_name(name).c_str());
        // Runs ending 0, 3, 4 give 3. A negative result is no exit status, so it is turned into 2
        // before it is kept.
        if (status == 0 && one != 0) status = one < 0 ? kStatusScriptError : one;
    }
    return status;
}

}  // namespace

// Works in an order that later steps rely on: the options are read and checked against each other,
// the script or recording is loaded, relative paths are made absolute, the run's folder is
// entered, the start time is settled, the recording to write is opened, and only then does the
// game start. Moving the folder change above the path step would send the output files to the
// wrong place.
int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes on every system: no "\r" put before each "\n".
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    // Now, before any folder changes.
    run_self_remember(argv[0]);
    HeadlessConfig config;
    std::string dir, script_name, record_path, base, race_name, daily;
    std::string verb;                // --verify, --replay or --link: the files are recordings
    std::vector<std::string> files;  // the script, or the recordings
    std::string output_option;       // the first option that writes a file or names a folder
    std::vector<std::string> each;   // what each recording of several is verified with
    // config.limit_ms and config.race_puzzle have a value even when nothing was typed, and --base
    // may be given an empty one. These flags tell what was really on the command line.
    bool have_limit = false, have_base = false, have_puzzle = false;

    CommandLine line(argc, argv);
    while (line.next()) {
        const std::string& option = line.word();
        // Only --verify takes several files. For the rest a second one is refused at once, also
        // when the first came as the value of --replay or --link.
        if (line.operand()) {
            if (verb != "--verify" && !files.empty())
                usage_error("one script only, and '" + shown_name(option) + "' is a second");
            files.push_back(option);
            continue;
        }
        // Ends the run when the value is missing, so the branches below use the result without a
        // check. The value itself may still be empty; a branch that cannot accept that tests for
        // it.
        auto take_value = [&]() -> std::string {
            std::string value;
            if (!line.take_value(&value)) usage_error(line.needs_value());
            return value;
        };
        // For options that are plain switches: a value attached to one is an error, not silently
        // dropped.
        auto no_value = [&] {
            if (line.has_value()) usage_error(line.takes_no_value());
        };
        if (option == "--dir" || option == "--shot" || option == "--text" || option == "--dump" ||
            option == "--record") {
            // Kept only to be named in the refusal when several recordings are verified. With
            // --shot a.png --dir d the message speaks of --shot.
            if (output_option.empty()) output_option = option;
        }

        // Help and version end the run as soon as they are met: words after them are not looked
        // at, but a mistake before them has already been reported.
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (option == "--version") {
            no_value();
            std::fputs("quibbex-script (Quibbex II) " QBX_VERSION "\n", stdout);
            return 0;
        } else if (option == "--dir") {
            dir = take_value();
        } else if (option == "--time") {
            const std::string when = take_value();
            if (!parse_script_time(when, &config.start_seconds))
                usage_error("bad --time '" + when + "' (YYYY-MM-DDTHH:MM:SS)");
            // Marks start_seconds as settled, so the system clock is not read for it further down.
            config.fixed_time = true;
        } else if (option == "--shot") {
            config.shot_path = take_value();
        } else if (option == "--text") {
            config.text_path = take_value();
        } else if (option == "--dump") {
            config.dump_path = take_value();
        } else if (option == "--limit") {
            const std::string ms = take_value();
            if (!parse_limit(ms, &config.limit_ms)) usage_error("bad --limit '" + ms + "' (milliseconds)");
            have_limit = true;
            // Options that shape the run, this one and the three --no- switches, are also kept as
            // typed, so that verify_each can hand them to each run it starts.
            each.insert(each.end(), {"--limit", ms});
        } else if (option == "--record") {
            record_path = take_value();
            // Further down an empty record_path stands for no --record at all. Without this test
            // an empty value would drop the recording without a word.
            if (record_path.empty()) usage_error("option --record needs a value");
        } else if (option == "--verify" || option == "--replay" || option == "--link") {
            // The verb must come before its files and may be given once: both "a.rec --verify" and
            // "--link a.rec --replay b.rec" are refused.
            if (!verb.empty() || !files.empty()) usage_error("one script only, and '" + option + "' names a second");
            verb = option;
            // The first file may follow as the value, or after "--".
            std::string first;
            // No value is not an error yet, since the files may still follow as separate words. If
            // none does, the check after the loop reports it.
            if (line.take_value(&first)) files.push_back(first);
        } else if (option == "--race") {
            if (!race_name.empty()) usage_error("one recording to race only");
            race_name = take_value();
            // As with --record, an empty name would later be taken for the option not being there.
            if (race_name.empty()) usage_error("option --race needs a value");
        } else if (option == "--daily") {
            if (!daily.empty()) usage_error("one day's deal only");
            daily = take_value();
            std::string error;
            if (!day_of_text(daily, &config.day, &error)) {
                say_text(stderr, "quibbex-script: " + error + "\n");
                return kStatusScriptError;
            }
        } else if (option == "--puzzle") {
            const std::string word = take_value();
            config.race_puzzle = puzzle_of_word(word);
            // puzzle_of_word gives 0 for a word it does not know. That 0 must not stay in
            // race_puzzle, where it means that no puzzle was chosen.
            if (!config.race_puzzle) usage_error("bad --puzzle '" + word + "' (" + puzzle_words() + ")");
            have_puzzle = true;
        } else if (option == "--base") {
            base = take_value();
            have_base = true;
        } else if (option == "--no-mouse") {
            no_value();
            config.mouse_buttons = 0;
            each.push_back(option);
        } else if (option == "--no-graphics") {
            no_value();
            config.display_ok = false;
            each.push_back(option);
        } else if (option == "--no-memory") {
            no_value();
            config.memory_ok = false;
            each.push_back(option);
        } else {
            usage_error("unknown option " + option);
        }
    }
    // Each form needs a file here, --race and --daily too: what they name is the board, and the
    // file is the script that plays on it.
    if (files.empty()) {
        if (!verb.empty()) usage_error("option " + verb + " needs a value");
        usage_error(race_name.empty() ? "no script given" : "no script given to race with");
    }
    const bool link = verb == "--link";
    if (have_base && !link) usage_error("--base goes with --link");
    if (have_puzzle && race_name.empty() && daily.empty()) usage_error("--puzzle goes with --race");
    if (!race_name.empty() && !verb.empty()) usage_error("--race goes with none of --verify, --replay and --link");
    if (!daily.empty() && (!verb.empty() || !race_name.empty()))
        usage_error("--daily goes with none of --verify, --replay, --link and --race");
    // One recording goes on below and is replayed in this process; so does each run that
    // verify_each starts, since it is given a single name. That is what keeps the command from
    // starting itself without end.
    if (verb == "--verify" && files.size() > 1) {
        // Each run would write the same files, and fill the same folder.
        if (!output_option.empty()) usage_error(output_option + " goes with --verify of one recording, not of several");
        if (config.fixed_time) usage_error("a recording gives its own start time; --time does not go with it");
        return verify_each(files, each);
    }
    script_name = files[0];
    if (verb == "--verify") config.verify_name = script_name;
    // True when the options call for a recording. The input then goes through load_recording or
    // the day's own text instead of being read as a plain script.
    const bool recording_asked = !verb.empty() || !race_name.empty() || !daily.empty();
    if (!daily.empty()) {
        // With --daily, --time is the player's clock and not the game's start, so it must be used
        // before the next line clears the flag. Given --daily 2024-03-05 --time
        // 2024-03-06T09:00:00, today is the 6th while the deal stays that of the 5th. Clearing the
        // flag also keeps the later refusal of --time with a recording from firing.
        config.today = config.fixed_time ? day_of_calendar(config.start_seconds) : day_today();
        config.fixed_time = false;  // the recording gives the start
        race_name = "the day's deal of " + daily;
    }
    // --daily has just filled race_name, so both kinds of race pass here. The player's script is
    // parsed into race_script, and config.script is left for the recording.
    if (!race_name.empty()) {
        config.race = true;
        config.race_name = shown_name(race_name);
        // A typed limit counts from the hand-over. With --limit 5000 the race gets 5000 ms;
        // dropping have_limit then lets limit_ms be raised below, so the recording is not cut off
        // at 5000 before the race begins.
        if (have_limit) config.race_limit_ms = config.limit_ms;
        have_limit = false;   // the recording plays to its hand-over, however long
        std::string racer;
        if (!read_script(script_name, &racer)) {
            std::fprintf(stderr, "quibbex-script: cannot read %s: %s\n", shown_name(script_name).c_str(),
                         std::strerror(errno));
            return kStatusScriptError;
        }
        std::string error;
        if (!parse_script(racer, script_name, &config.race_script, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kStatusScriptError;
        }
        // A recording passes parse_script as well and only this flag tells it from a script, so
        // the test has to come after the parse.
        if (config.race_script.recording)
            usage_error(shown_name(script_name) + " is a recording; a race goes on with a script");
        // From here on script_name means the recording: load_recording and its messages are given
        // this name.
        script_name = race_name;
    }

    std::string text, error;
    if (!daily.empty()) {
        // Its start, whichever puzzle the history then chooses.
        if (!recording_of_text(day_recording_of(config.day, 1), race_name, &config.script, &error)) {
            say_text(stderr, error + "\n");
            return kStatusScriptError;
        }
    } else if (recording_asked) {
        // Besides the parsed script this returns the recording's text, which --link needs below.
        if (!load_recording(script_name, &config.script, &text, &error)) {
            say_text(stderr, error + "\n");
            return kStatusScriptError;
        }
    } else {
        if (!read_script(script_name, &text)) {
            // Copied before the message is built, since the calls that build it may change errno.
            const std::string why = std::strerror(errno);
            say_text(stderr, "quibbex-script: cannot read " + shown_name(script_name) + ": " + why + "\n");
            return kStatusScriptError;
        }
        if (!parse_script(text, script_name, &config.script, &error)) {
            say_text(stderr, error + "\n");
            return kStatusScriptError;
        }
    }
    // Taken from what was parsed, not from the options: a file given as a plain script that turns
    // out to be a recording is treated as one from here on.
    const bool recording = config.script.recording;
    // A link needs no game, so the run ends here, before a folder is made or entered.
    if (link) {
        std::printf("%s\n", make_link(base, link_text(text)).c_str());
        return 0;
    }
    // The header's start time replaces the clock. The limit becomes the larger of the default and
    // the recording's end plus one minute: an end at 4000000 ms gives 4060000, an end at 1000 ms
    // leaves 3600000. A limit typed for a plain replay stays as it is.
    if (recording) {
        if (config.fixed_time) usage_error("a recording gives its own start time; --time does not go with it");
        config.start_seconds = config.script.start.start_seconds;
        config.fixed_time = true;
        // A recording plays to its end, however long it is.
        if (!have_limit) config.limit_ms = std::max(config.limit_ms, config.script.end_ms + 60000);
    }

    // Output paths are taken from where the runner was started, not from --dir.
    config.shot_path = absolute_path(config.shot_path);
    config.text_path = absolute_path(config.text_path);
    config.dump_path = absolute_path(config.dump_path);
    // The shot, text and dump commands inside a script name files too. They run after the folder
    // has changed, so their paths are fixed now, for the race's script as well.
    for (ScriptAction& action : config.script.actions) action.path = absolute_path(action.path);
    for (ScriptAction& action : config.race_script.actions) action.path = absolute_path(action.path);
    // The test for --record below is record_path.empty(), so this relies on absolute_path giving
    // an empty path back empty.
    record_path = absolute_path(record_path);

    if (!daily.empty()) {
        // The history is where the game keeps its files; the deal plays in a
        // folder of its own, as any race does.
        if (!dir.empty() && !enter_folder(dir)) {
            const std::string why = std::strerror(errno);
            say_text(stderr, "quibbex-script: cannot enter " + shown_name(dir) + ": " + why + "\n");
            return kStatusScriptError;
        }
        // Cleared so that prepare_recording_folder makes a new folder for the deal and does not
        // fill the one that holds the history.
        dir.clear();
        // Comes after the folder is entered, because with no --puzzle the choice depends on the
        // history there. The recording loaded earlier was puzzle 1's, so it is read again for the
        // puzzle chosen.
        config.race_puzzle = day_race_puzzle(config.day, config.race_puzzle);
        if (!recording_of_text(day_recording_of(config.day, config.race_puzzle), race_name, &config.script, &error)) {
            say_text(stderr, error + "\n");
            return kStatusScriptError;
        }
    }
    // A recording gets a folder prepared from its header. A plain script runs in DIR as it stands,
    // or where the runner was started if none was named.
    if (recording) {
        if (!prepare_recording_folder(dir, &config, &error)) {
            say_text(stderr, "quibbex-script: " + error + "\n");
            return kStatusScriptError;
        }
        note_replay();
    } else if (!dir.empty() && !enter_folder(dir)) {
        const std::string why = std::strerror(errno);
        say_text(stderr, "quibbex-script: cannot enter " + shown_name(dir) + ": " + why + "\n");
        return kStatusScriptError;
    }
    // Reached with the flag unset only for a plain script without --time; a recording has set it
    // above.
    if (!config.fixed_time) config.start_seconds = static_cast<int64_t>(std::time(nullptr));
    // A race's answer is written with the start of the recording it answers, so that it leads to
    // the same deal; any other run is written with its own start time. Both need the start
    // settled, which is why this waits until now.
    if (!record_path.empty()) {
        const bool opened = config.race ? record_open_as(record_path, config.script.start, &error)
                                        : record_open(record_path, config.start_seconds, table_loads, &error);
        if (!opened) {
            say_text(stderr, "quibbex-script: cannot write " + shown_name(record_path) + ": " + error + "\n");
            remove_own_folder(config.remove_at_end);  // a recording's own folder goes however the run ends
            return kStatusWriteFailed;
        }
        config.record = true;
    }

    // The game's output may be cut off by a kill; nothing of ours is buffered.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // config is moved away here, so it must be complete by now and not be read after this line.
    headless_start(std::move(config));
    // The game's own status becomes the status of the process, unless a file cannot be written.
    // headless_finish does not return, hence no return statement.
    headless_finish(game_main());
}
