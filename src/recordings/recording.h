// recording.h: what a recording carries before its first event, so that it
// replays alike on every host and in every browser. A recording is a
// quibbex-script script whose first commands are its header:
//
//   quibbex-recording 1             the format and its version
//   start 1994-03-05T10:20:30       the calendar second at start (UTC); it seeds the game
//   table 51265802...|none          QBX.SAV as the game loaded it, in hex (as much as it reads)
//   splash game|own|none            the splash: the game's picture, the player's own, none
//   answers equal6 7A9B-C21B-77E0   a race's answer only: the deal it answers
//
// then the events, each at the game time it arrived (see record.h). A
// player's own splash picture is not carried: a replay shows the game's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ground/table_size.h"
#include "recordings/recording_fields.h"

inline constexpr const char* kRecordingFormat = "quibbex-recording";
inline constexpr int kRecordingVersion = 1;

// Every recording read is bounded, whoever made it.
inline constexpr size_t kRecordingMaxBytes = 1 << 20;          // its text
inline constexpr size_t kRecordingMaxEvents = 100000;
inline constexpr uint64_t kRecordingMaxMs = 4ull * 3600 * 1000;  // its game time
// The game reads at most this much of QBX.SAV: magic, version, table, sum.
inline constexpr size_t kRecordingTableBytes = kTableBytes;

enum class RecordedSplash { None, Game, Own };

struct RecordingStart {
    int64_t start_seconds = 0;
    bool has_table = false;     // false: the game found no QBX.SAV it could load
    std::string table;          // its first bytes, at most kRecordingTableBytes
    RecordedSplash splash = RecordedSplash::None;
    // A race's answer: the puzzle raced (1 to 3) and its deal's code. The
    // recording hands over to the racer at the first deal of that puzzle, so
    // what was solved before that deal is the original's, never the answer's.
    int answers_puzzle = 0;  // 0: no answer
    std::string answers_code;
};

// Whether the bytes read of QBX.SAV are best times the game would load: the
// game's own rule, which the host hands down (hosts/common/table_check/table_check.h).
using TableLoads = bool (*)(const std::string& bytes);

// What the game finds in the current folder as it starts, as Game_init and
// Load will look for it. A table is carried only when table_loads says the
// game loads it: any other file (one the player may read but that holds no
// best times, such as a stranger's hard link to a file of the player's)
// starts the game with an empty table, as no file does, so it is carried as
// none and a recording holds no bytes of it.
RecordingStart recording_start_here(int64_t start_seconds, TableLoads table_loads);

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
