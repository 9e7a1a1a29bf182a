// verify.h: --verify's line, what a replayed recording solved, read from the
// game's state ("solved": puzzle, clock reading, place kept, name, deal,
// place shown).
#pragma once

#include <string>

#include "recordings/recording.h"

// "NAME: Slide 5 deal 3F9A-C21B-77E0 solved in 01:23, place 1, name "Ada";
// Tri 7 deal 0C41-9E2D-5B17 solved in 02:05, no place" ("pushed out of place
// 1 by better times saved meanwhile, name ..." for a time shown a place and
// kept in none) or "NAME: no puzzle solved". A race's answer (its header's
// `answers`) names only what was played from the hand-over on, and then the
// deal it answers: "... (answers Equals 6 deal 7A9B-C21B-77E0 of the game
// started 1994-03-05T10:20:30)".
std::string verify_line(const std::string& name, const std::string& state_json, const RecordingStart& start);
