// record.cpp: writing the session as a script for quibbex-script.
#include "hosts/common/record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "files/open_file.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/local_time.h"

namespace {

// Writes the game's input events as a text script, with waits between them so that a replay meets
// each one at the same game time. record_open starts the file and sets the script's clock to 0,
// record_events appends, and record_finish adds the last wait and closes. They share file, which
// is null while nothing is recorded and turns the later calls into no-ops, and written_to.
std::FILE* file = nullptr;
uint32_t written_to = 0;   // the script's clock after what is written so far

struct KeyName {
    int code;
    const char* name;
};

// Codes above 256 are keys without a character: 256 plus the PC's scan code, so Up is 256 + 72 =
// 328. script_line searches this table before it tries characters.
const KeyName kKeyNames[] = {
    {13, "Enter"},        {27, "Esc"},          {8, "Backspace"},     {9, "Tab"},
    {256 + 83, "Delete"}, {256 + 82, "Insert"}, {256 + 71, "Home"},   {256 + 79, "End"},
    {256 + 73, "PgUp"},   {256 + 81, "PgDn"},   {256 + 72, "Up"},     {256 + 80, "Down"},
    {256 + 75, "Left"},   {256 + 77, "Right"},  {256 + 59, "F1"},     {256 + 60, "F2"},
    {256 + 61, "F3"},     {256 + 62, "F4"},     {256 + 63, "F5"},     {256 + 64, "F6"},
    {256 + 65, "F7"},     {256 + 66, "F8"},     {256 + 67, "F9"},     {256 + 68, "F10"},
    {256 + 133, "F11"},   {256 + 134, "F12"},
};

// Any number but 1 and 2 counts as the left button.
const char* button_name(int button) { return button == 1 ? "right" : button == 2 ? "middle" : "left"; }

void wait_until(uint32_t game_ms) {
    // A wait is relative: with the script at 1000 ms and an event at 1250 it is "wait 250". An
    // event at or before the script's clock gets no wait, and the clock never runs back.
    if (game_ms > written_to) std::fprintf(file, "wait %u\n", game_ms - written_to);
    written_to = std::max(written_to, game_ms);
}

}  // namespace

std::string script_line(const HostEvent& event) {
    switch (event.type) {
    case HostEventType::PointerMove:
        // The driver keeps the pointer on the screen, so the runner gets the same place.
        return "move " + std::to_string(std::clamp(event.x, 0, kScreenWidth - 1)) + " " +
               std::to_string(std::clamp(event.y, 0, kScreenHeight - 1));
    case HostEventType::ButtonDown: return std::string("down ") + button_name(event.button);
    case HostEventType::ButtonUp: return std::string("up ") + button_name(event.button);
    case HostEventType::Key:
        for (const KeyName& key : kKeyNames)
            if (key.code == event.key) return std::string("key ") + key.name;
        // The apostrophe and the backslash are left out of the quoted form and go by number, as
        // "key 39" and "key 92".
        if (event.key > 32 && event.key < 127 && event.key != '\'' && event.key != '\\')
            return std::string("key '") + static_cast<char>(event.key) + "'";
        // Space is 32, just below the range tested above.
        if (event.key == ' ') return "key ' '";
        return "key " + std::to_string(event.key);
    case HostEventType::Close: return "close";
    }
    return "";
}

std::string script_time(int64_t start_seconds) {
    const std::time_t t = static_cast<std::time_t>(start_seconds);
    std::tm utc{};
    utc_time_of(t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

bool record_open(const std::string& path, std::string* error) {
    file = open_to_write(path);
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    const std::string when = script_time(game_start_seconds());
    std::fprintf(file,
                 "# A session of Quibbex II, recorded by quibbex --record.\n"
                 "# --time %s\n"
                 "# Replay it with: quibbex-script --time %s --dir DIR THIS-FILE\n"
                 "# where DIR holds the QBX.SAV and VORTELAN.PCX that the game started with.\n",
                 when.c_str(), when.c_str());
    // Flushed so that the header is in the file even if the program ends without record_finish.
    std::fflush(file);
    written_to = 0;
    return true;
}

bool record_on() { return file != nullptr; }

// Each event at the game time it arrived, so the replay decides on the same
// times as the game did (a click during a pause is as old there as here).
void record_events(const HostEvent* events, size_t count) {
    if (!file || count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        wait_until(events[i].at_ms);
        std::fprintf(file, "%s\n", script_line(events[i]).c_str());
    }
    // One flush for each batch: after an abrupt end the script still holds the events up to the
    // last batch.
    std::fflush(file);
}

// The comment must be a single line, since only its start gets the # mark. It is not flushed here
// but goes out with the next batch or the close.
void record_note(const std::string& comment) {
    if (file) std::fprintf(file, "# %s\n", comment.c_str());
}

void record_finish(uint32_t game_ms) {
    if (!file) return;
    // Without this last wait the script would stop at the last event and lose the quiet time after
    // it.
    wait_until(game_ms);
    // 3600000 ms is one hour of game time.
    std::fprintf(file, "# The session ended at %u ms of game time%s.\n", game_ms,
                 game_ms >= 3600000 ? "; replay it with --limit past that" : "");
    std::fclose(file);
    // Makes record_on false and a second record_finish harmless.
    file = nullptr;
}
