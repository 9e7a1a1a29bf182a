// recording_text.cpp: a script's text taken as a recording, or refused.
#include "recordings/recording.h"
#include "recordings/script.h"

#include "files/shown_name.h"

bool recording_of_text(const std::string& text, const std::string& name, Script* script, std::string* error) {
    if (!parse_script(text, name, script, error)) return false;
    if (!script->recording) {
        *error = shown_name(name) + ":1: not a recording (its first command is not " + kRecordingFormat + ")";
        return false;
    }
    return true;
}
