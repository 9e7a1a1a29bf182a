// record.cpp: writing the session as a recording for quibbex-script.
#include "recordings/record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/open_file.h"
#include "recordings/key_names.h"

namespace {

std::FILE* file = nullptr;
uint32_t written_to = 0;   // the script's clock after what is written so far
unsigned buttons_held = 0;
HostEvent waiting_move;     // the newest move not yet written
bool move_waiting = false;
uint32_t last_move_ms = 0;  // the time of the last move written
size_t bytes_written = 0;
size_t events_written = 0;
// A race's answer is held back until the hand-over, when its header can
// name the deal answered; head_size: the intro and header held.
bool holding = false;
std::string held;
size_t head_size = 0;
RecordingStart held_start;

constexpr const char* kIntro =
    "# A game of Quibbex II, recorded with --record. Replay it with\n"
    "# quibbex-script THIS-FILE or quibbex --replay THIS-FILE; check it with\n"
    "# quibbex-script --verify THIS-FILE.\n";

void put(const std::string& line) {
    if (holding) {
        held += line;
        bytes_written += line.size();
    } else if (std::fputs(line.c_str(), file) >= 0) {
        bytes_written += line.size();
    }
}

// What was held back, under the header as it stands now.
void write_held() {
    if (!holding) return;
    holding = false;
    const std::string head = kIntro + recording_header(held_start);
    bytes_written += head.size() - head_size;
    std::fputs((head + held.substr(head_size)).c_str(), file);
    held.clear();
    std::fflush(file);
}

const char* button_name(int button) { return button == 1 ? "right" : button == 2 ? "middle" : "left"; }

void wait_until(uint32_t game_ms) {
    if (game_ms > written_to) put("wait " + std::to_string(game_ms - written_to) + "\n");
    written_to = std::max(written_to, game_ms);
}

void write_event(const HostEvent& event) {
    wait_until(event.at_ms);
    put(script_line(event) + "\n");
    ++events_written;
}

void write_waiting_move() {
    if (!move_waiting) return;
    move_waiting = false;
    write_event(waiting_move);
    last_move_ms = waiting_move.at_ms;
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
        if (const char* name = key_name_of_code(event.key)) return std::string("key ") + name;
        if (event.key > 32 && event.key < 127 && event.key != '\'' && event.key != '\\')
            return std::string("key '") + static_cast<char>(event.key) + "'";
        if (event.key == ' ') return "key ' '";
        return "key " + std::to_string(event.key);
    case HostEventType::Close: return "close";
    }
    return "";
}

namespace {

// An answer (hold) keeps what it writes back until the hand-over.
bool open_with(const std::string& path, const RecordingStart& start, bool hold, std::string* error) {
    file = open_to_write(path);
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    bytes_written = 0;
    events_written = 0;
    holding = hold;
    held.clear();
    held_start = start;
    const std::string head = kIntro + recording_header(start);
    head_size = head.size();
    put(head);
    std::fflush(file);
    written_to = 0;
    buttons_held = 0;
    move_waiting = false;
    last_move_ms = 0;
    return true;
}

}  // namespace

bool record_open(const std::string& path, int64_t start_seconds, TableLoads table_loads, std::string* error) {
    return open_with(path, recording_start_here(start_seconds, table_loads), false, error);
}

bool record_open_as(const std::string& path, const RecordingStart& start, std::string* error) {
    // An answer to an answer answers the new race only.
    RecordingStart own = start;
    own.answers_puzzle = 0;
    own.answers_code.clear();
    return open_with(path, own, true, error);
}

void record_hand_over(int puzzle, const std::string& code) {
    if (!file || !holding) return;
    held_start.answers_puzzle = puzzle;
    held_start.answers_code = code;
    write_held();
}

// Each event at the game time it arrived, so the replay decides on the same
// times as the game did (a click during a pause is as old there as here).
void record_events(const HostEvent* events, size_t count) {
    if (!file || count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        const HostEvent& event = events[i];
        if (event.type == HostEventType::PointerMove && buttons_held == 0) {
            waiting_move = event;
            move_waiting = true;
            if (event.at_ms - last_move_ms >= kRecordMoveEveryMs) write_waiting_move();
            continue;
        }
        write_waiting_move();
        write_event(event);
        if (event.type == HostEventType::PointerMove) last_move_ms = event.at_ms;
        if (event.type == HostEventType::ButtonDown) buttons_held |= 1u << (event.button & 3);
        if (event.type == HostEventType::ButtonUp) buttons_held &= ~(1u << (event.button & 3));
    }
    std::fflush(file);
}

void record_finish(uint32_t game_ms) {
    if (!file) return;
    write_held();
    write_waiting_move();
    wait_until(game_ms);
    std::fprintf(file, "# The session ended at %u ms of game time%s.\n", game_ms,
                 game_ms >= 3600000 ? "; replay it with --limit past that" : "");
    std::fclose(file);
    file = nullptr;
}

bool record_on() { return file != nullptr; }

bool record_room_for(size_t count, uint32_t game_ms) {
    // Each event with its wait takes at most kLineBytes, the last lines kEndBytes.
    constexpr size_t kLineBytes = 40, kEndBytes = 100;
    return events_written + count + 1 <= kRecordingMaxEvents &&
           bytes_written + kLineBytes * (count + 1) + kEndBytes <= kRecordingMaxBytes && game_ms <= kRecordingMaxMs;
}
