// record.h: --record FILE, the session as a recording (recording.h): a
// quibbex-script script with a header. Each event is written at the game
// time of the poll that took it, so the runner, whose virtual time moves as
// the game clock does, hands it to the same poll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host.h"
#include "recordings/recording.h"

// Opens FILE and writes the header of a game starting now in the current
// folder at the calendar second start_seconds (its table as
// recording_start_here reads it, by the game's rule table_loads).
bool record_open(const std::string& path, int64_t start_seconds, TableLoads table_loads, std::string* error);
// Opens FILE for a race's answer, which carries the header of the recording
// it races. Nothing is written until record_hand_over (or record_finish, for
// a race that never handed over), so that the header can say which deal the
// answer answers: `answers PUZZLE CODE` (recording.h).
bool record_open_as(const std::string& path, const RecordingStart& start, std::string* error);
// The race hands over on `puzzle`'s deal `code`: the header, with it, and
// all held back are written, and the answer goes on as any recording does.
void record_hand_over(int puzzle, const std::string& code);
void record_events(const HostEvent* events, size_t count);
// The script runs on to the end of the session, then the file is closed.
void record_finish(uint32_t game_ms);
// Whether a recording is being written.
bool record_on();
// Whether `count` more events, written at game_ms, leave the recording within
// a recording's bounds, with room for the event held back and the last lines.
bool record_room_for(size_t count, uint32_t game_ms);

// The script line of one event ("move 12 34", "key Enter", ...).
std::string script_line(const HostEvent& event);

// Pointer moves while no button is held matter to the game only as where
// the pointer is when something else happens, so the recording keeps one of
// them every this many milliseconds (and always the last before any other
// event); while a button is held it keeps every move.
inline constexpr uint32_t kRecordMoveEveryMs = 200;
