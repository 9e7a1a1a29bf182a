// session_options.cpp: reading a session's options.
#include "hosts/common/session_options.h"

#include "hosts/common/deal_title.h"

// Recognises the session's options and stores their values, one option a call, a repeated option
// replacing the earlier value. The names stand in both functions, so a new option must be added to
// each.
bool is_session_option(const std::string& option) {
    return option == "--record" || option == "--replay" || option == "--race" || option == "--puzzle" ||
           option == "--shot";
}

bool read_session_option(const std::string& option, const std::string& value, SessionOptions* options,
                         std::string* error) {
    if (option == "--record") {
        options->record_path = value;
    } else if (option == "--replay") {
        options->replay_path = value;
    } else if (option == "--race") {
        options->race_path = value;
    } else if (option == "--puzzle") {
        // Zero means the word names no puzzle. It is refused before storing, since a race_puzzle
        // of 0 would mean the first one played.
        const int puzzle = puzzle_of_word(value);
        if (!puzzle) {
            *error = "bad --puzzle '" + value + "' (" + puzzle_words() + ")";
            return false;
        }
        options->race_puzzle = puzzle;
    } else if (option == "--shot") {
        options->shot_path = value;
    } else {
        *error = "unknown option " + option;
        return false;
    }
    return true;
}
