// options.cpp: reading the command line.
#include "hosts/common/options/options.h"

#include <cstdlib>

#include "hosts/common/base/command_line.h"

namespace {

// The usage text is in two parts because the default folder, known only at run time, goes between
// them.
const char kUsageStart[] =
    "usage: quibbex [options]\n"
    "Quibbex II, three puzzles against the clock: Slide 5, Equals 6 and Tri 7.\n"
    "  --dir DIR          the game's folder, where QBX.SAV (the best times) and\n"
    "                     VORTELAN.PCX are; default: ";
const char kUsageRest[] =
    "\n"
    "  --fullscreen       start in fullscreen (Alt+Enter or F11 toggles it)\n"
    "  --window WxH       the window's size in points, e.g. 1280x960\n"
    "  --integer-scale    whole-multiple pixels only, no smooth step\n"
    "  --record FILE      write the game as a recording (a quibbex-script script)\n"
    "  --replay FILE      play a recording, or a file holding its link, in the\n"
    "                     window; the player's own best times are not touched\n"
    "  --race FILE        play the board of a recording's first puzzle yourself,\n"
    "                     from its first move, on its starting table; --record\n"
    "                     writes your answer\n"
    "  --puzzle PUZZLE    the puzzle of the recording to race: slide5, equal6, tri7\n"
    "  --daily            play the day's deal of --puzzle (without it, the first of\n"
    "                     the day not played yet): the same board for every player\n"
    "                     that day; the result goes into QBXDAYS.TXT in the game's\n"
    "                     folder, never into the best times\n"
    "  --date YYYY-MM-DD  the day of --daily (default: today), from 2000-01-01 to\n"
    "                     2149-12-31\n"
    "  --shot FILE.png    when the program ends, write the screen as a PNG\n"
    "  --trace FILE       write timing marks (for bench/)\n"
    "  --                 the end of the options\n"
    "  --help, --version\n"
    "Keys: PrintScreen or F12 writes two PNG pictures of the screen into the\n"
    "game's folder.\n"
    "Exit status: 0; 2 for a bad option, a folder that cannot be used or a\n"
    "recording that cannot be replayed.\n";

// Reads "WxH" into two numbers. `w` and `h` are already written when the range check fails, so
// they count only when this returns true.
bool parse_size(const std::string& text, int* w, int* h) {
    const size_t x = text.find('x');
    // Each side needs one to five characters: "x480" and "640x" fail here. Five digits at most
    // also keep atoi well inside an int.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size() || x > 5 || text.size() - x - 1 > 5) return false;
    const std::string ws = text.substr(0, x), hs = text.substr(x + 1);
    // Only digits pass, so signs and spaces fail, and so does a second x: "640x480x2" gets through
    // the length check but leaves "480x2" as the height.
    if (ws.find_first_not_of("0123456789") != std::string::npos ||
        hs.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *w = std::atoi(ws.c_str());
    *h = std::atoi(hs.c_str());
    return *w >= 320 && *h >= 240 && *w <= 16384 && *h <= 16384;
}

}  // namespace

std::string usage_text(const std::string& default_dir) { return kUsageStart + default_dir + kUsageRest; }

// Works in two passes: the loop reads the words from left to right and stores what they ask for,
// then the checks below it refuse options that do not go together. The first error ends the
// reading, with its message in `error`; what was stored before it stays in `options`.
ParseResult parse_options(int argc, char** argv, HostOptions* options, std::string* error) {
    CommandLine line(argc, argv);
    while (line.next()) {
        const std::string& option = line.word();
        if (line.operand()) {
            *error = "unexpected argument '" + option + "' (the game takes no files)";
            return ParseResult::Error;
        }
        std::string value;
        // Settled before the branches below, which only use `value`. A new option with a value
        // must be named here as well, or its value is refused as one too many.
        const bool takes_value = option == "--dir" || option == "--window" || option == "--trace" || option == "--read-solves" ||
                                 (is_session_option(option) && session_option_takes_value(option));
        // An empty value is refused too, so the checks after the loop can read an empty path as an
        // option not given.
        if (takes_value && (!line.take_value(&value) || value.empty())) {
            *error = line.needs_value();
            return ParseResult::Error;
        }
        if (!takes_value && line.has_value()) {
            *error = line.takes_no_value();
            return ParseResult::Error;
        }

        // Help and version end the reading at once: later words are not looked at and the
        // combinations are not checked, but a bad word before them still wins.
        if (option == "--help" || option == "-h") return ParseResult::Help;
        if (option == "--version") return ParseResult::Version;
        if (option == "--dir") {
            options->dir = value;
        } else if (option == "--fullscreen") {
            options->display.fullscreen = true;
        } else if (option == "--window") {
            if (!parse_size(value, &options->display.window_w, &options->display.window_h)) {
                *error = "bad --window '" + value + "' (WxH, from 320x240 to 16384x16384)";
                return ParseResult::Error;
            }
        } else if (option == "--integer-scale") {
            options->display.integer_scale = true;
        } else if (is_session_option(option)) {
            // The session options are read by a shared function, which gets `error` to fill in
            // when it fails.
            if (!read_session_option(option, value, options, error)) return ParseResult::Error;
        } else if (option == "--trace") {
            options->trace_path = value;
        } else if (option == "--read-solves") {
            options->read_solves_path = value;
        } else {
            *error = "unknown option " + option;
            return ParseResult::Error;
        }
    }
    // The combinations wait until every word is read, so the order of the options does not matter.
    // These checks take a filled field as an option given: a caller that put a default folder into
    // `dir` beforehand would have every --replay refused.
    if (!options->replay_path.empty() && !options->dir.empty()) {
        *error = "--replay plays in a folder of its own; --dir does not go with it";
        return ParseResult::Error;
    }
    if (!options->race_path.empty() && (!options->dir.empty() || !options->replay_path.empty())) {
        *error = "--race plays in a folder of its own; neither --dir nor --replay goes with it";
        return ParseResult::Error;
    }
    // --dir is not refused here: a daily game keeps its result in the game's folder, so the player
    // may choose which.
    if (options->daily && (!options->race_path.empty() || !options->replay_path.empty())) {
        *error = "--daily plays the day's deal; neither --race nor --replay goes with it";
        return ParseResult::Error;
    }
    // A negative `day` means no date was given; 0 already counts as a day.
    if (options->day >= 0 && !options->daily) {
        *error = "--date goes with --daily";
        return ParseResult::Error;
    }
    if (!options->read_solves_path.empty() && options->race_path.empty()) {
        *error = "--read-solves goes with --race";
        return ParseResult::Error;
    }
    // --puzzle needs something to choose from, a race or the day's deals. The check above has
    // already refused both together.
    if (options->race_puzzle && options->race_path.empty() && !options->daily) {
        *error = "--puzzle goes with --race";
        return ParseResult::Error;
    }
    return ParseResult::Run;
}
