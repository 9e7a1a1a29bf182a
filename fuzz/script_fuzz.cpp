// script_fuzz.cpp: any text as a runner script. A script that parses has its
// actions in time order; one that does not gives "fuzz.qbx:LINE: message",
// where LINE is the first line that cannot be read (every line before it
// parses, and the script cut after it fails the same way), and the message
// is printable ASCII whatever bytes the line held, NULs included.
#include <algorithm>
#include <cstdint>
#include <string>

#include "recordings/script.h"
#include "fuzz_folder.h"

namespace {

const std::string kName = "fuzz.qbx";

// The text up to and including line `count` (counted from 1).
std::string first_lines(const std::string& text, long count) {
    size_t at = 0;
    for (long line = 0; line < count && at != std::string::npos; ++line) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    std::string error;
    if (parse_script(text, kName, &script, &error)) {
        for (size_t i = 1; i < script.actions.size(); ++i)
            if (script.actions[i].at_ms < script.actions[i - 1].at_ms) rule_broken("actions out of time order");
        return 0;
    }
    if (error.compare(0, kName.size() + 1, kName + ":") != 0) rule_broken("the message does not start with the name");
    size_t at = kName.size() + 1;
    long line = 0;
    while (at < error.size() && error[at] >= '0' && error[at] <= '9' && line < 100000000) line = line * 10 + (error[at++] - '0');
    if (line < 1 || error.compare(at, 2, ": ") != 0 || error.size() == at + 2) rule_broken("no LINE: message");
    for (const unsigned char c : error)
        if (c < 0x20 || c >= 0x7F) rule_broken("the message holds a byte that is not printable");

    const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    if (line > lines) rule_broken("LINE past the end of the script");
    std::string before_error;
    Script ignored;
    if (line > 1 && !parse_script(first_lines(text, line - 1), kName, &ignored, &before_error))
        rule_broken("a line before LINE does not parse");
    std::string again;
    if (parse_script(first_lines(text, line), kName, &ignored, &again) || again != error)
        rule_broken("the script cut after LINE does not fail the same way");
    return 0;
}
