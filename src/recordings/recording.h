// recording.h: what a recording carries before its first event, so that it
// replays alike on every host and in every browser. A recording is a
// quibbex-script script whose first commands are its header:
//
//   quibbex-recording 1             the format and its version
//   start 1994-03-05T10:20:30       the calendar second at start (UTC); it seeds the game
//   table 51265802...|none          QBX.SAV as the game found it, in hex (as much as it reads)
//   splash game|own|none            the splash: the game's picture, the player's own, none
//
// then the events, each at the game time it arrived (see record.h). A
// player's own splash picture is not carried: a replay shows the game's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "recordings/recording_fields.h"

inline constexpr const char* kRecordingFormat = "quibbex-recording";
inline constexpr int kRecordingVersion = 1;

// Every recording read is bounded, whoever made it.
inline constexpr size_t kRecordingMaxBytes = 1 << 20;          // its text
inline constexpr size_t kRecordingMaxEvents = 100000;
inline constexpr uint64_t kRecordingMaxMs = 4ull * 3600 * 1000;  // its game time
// The game reads at most this much of QBX.SAV: magic, version, table, sum.
inline constexpr size_t kRecordingTableBytes = 458;

enum class RecordedSplash { None, Game, Own };

struct RecordingStart {
    int64_t start_seconds = 0;
    bool has_table = false;     // false: the game found no QBX.SAV it could open
    std::string table;          // its first bytes, at most kRecordingTableBytes
    RecordedSplash splash = RecordedSplash::None;
};

// What the game finds in the current folder as it starts, as Game_init and
// Load will look for it.
RecordingStart recording_start_here(int64_t start_seconds);

// The header's lines, each ending in a newline.
std::string recording_header(const RecordingStart& start);

// Puts the recorded QBX.SAV and splash picture (the game's) into the
// current folder, each made new: a folder holding either already, in any
// case and as anything (a file, a link even to nothing), is refused, so a
// replay never writes over a file, nor through a link. False with *error.
bool recording_fill_folder(const RecordingStart& start, std::string* error);

// A new folder of the replay's own under the system's temporary one,
// entered and filled as above, for a replay that must touch none of the
// player's files. False with *error (and nothing left behind).
bool recording_make_folder(const RecordingStart& start, std::string* folder, std::string* error);

const char* recorded_splash_name(RecordedSplash splash);
