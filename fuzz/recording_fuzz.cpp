// recording_fuzz.cpp: any text as a recording to replay, or as a link to
// one, read the way --verify, --replay and the page read them. What is read
// stays within every bound (text, events, time, table), writes no files, and
// comes back the same through its own link; what is refused gives
// "fuzz.qbx:LINE: message" in printable ASCII.
#include <cstdint>
#include <string>

#include "recordings/link.h"
#include "recordings/recording.h"
#include "recordings/script.h"
#include "fuzz_folder.h"

namespace {

const std::string kName = "fuzz.qbx";

void check_message(const std::string& error) {
    if (error.compare(0, kName.size() + 1, kName + ":") != 0) rule_broken("the message does not start with the name");
    for (const unsigned char c : error)
        if (c < 0x20 || c >= 0x7F) rule_broken("the message holds a byte that is not printable");
}

void check_recording(const std::string& text) {
    Script script;
    std::string error;
    if (!parse_script(text, kName, &script, &error)) {
        check_message(error);
        return;
    }
    if (!script.recording) return;
    if (text.size() > kRecordingMaxBytes) rule_broken("a recording past its size was read");
    if (script.end_ms > kRecordingMaxMs) rule_broken("a recording past its time was read");
    if (script.start.table.size() > kRecordingTableBytes) rule_broken("a table past its size was read");
    size_t events = 0;
    for (const ScriptAction& action : script.actions) {
        if (action.kind == ScriptActionKind::Event) ++events;
        if (action.kind == ScriptActionKind::Shot || action.kind == ScriptActionKind::Text ||
            action.kind == ScriptActionKind::Dump)
            rule_broken("a recording that writes a file was read");
    }
    if (events > kRecordingMaxEvents) rule_broken("a recording past its events was read");

    // Through its own link and back: the same recording.
    std::string held;
    if (!read_link(make_link("", link_text(text)), &held, &error)) rule_broken("a recording's own link does not read");
    Script again;
    if (!parse_script(held, kName, &again, &error) || !again.recording ||
        again.actions.size() != script.actions.size() || again.end_ms != script.end_ms ||
        again.start.table != script.start.table || again.start.start_seconds != script.start.start_seconds ||
        again.start.splash != script.start.splash)
        rule_broken("a recording's link holds another recording");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (looks_like_link(text)) {
        std::string held, error;
        if (read_link(text, &held, &error)) {
            if (held.size() > kRecordingMaxBytes) rule_broken("a link past its size was read");
            check_recording(held);
        }
        return 0;
    }
    check_recording(text);
    return 0;
}
