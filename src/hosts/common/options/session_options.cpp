// session_options.cpp: reading a session's options.
#include "hosts/common/options/session_options.h"

#include "daily/day.h"
#include "hosts/common/names/deal_title.h"

// Recognises a session's options by their exact spelling, tells which need a value, and stores
// them one at a time in SessionOptions. session_option_takes_value answers true for unknown words
// as well, so is_session_option has to be asked first. A new option needs adding both to that test
// and to the chain in read_session_option.
bool is_session_option(const std::string& option) {
    return option == "--record" || option == "--replay" || option == "--race" || option == "--puzzle" ||
           option == "--shot" || option == "--daily" || option == "--date";
}

bool session_option_takes_value(const std::string& option) { return option != "--daily"; }

bool read_session_option(const std::string& option, const std::string& value, SessionOptions* options,
                         std::string* error) {
    if (option == "--record") {
        options->record_path = value;
    } else if (option == "--replay") {
        options->replay_path = value;
    } else if (option == "--race") {
        options->race_path = value;
    } else if (option == "--puzzle") {
        const int puzzle = puzzle_of_word(value);
        // Zero means the word named no puzzle; testing it before the assignment leaves race_puzzle
        // as it was.
        if (!puzzle) {
            *error = "bad --puzzle '" + value + "' (" + puzzle_words() + ")";
            return false;
        }
        options->race_puzzle = puzzle;
    } else if (option == "--shot") {
        options->shot_path = value;
    } else if (option == "--daily") {
        options->daily = true;
    } else if (option == "--date") {
        return day_of_text(value, &options->day, error);
    } else {
        *error = "unknown option " + option;
        return false;
    }
    return true;
}
