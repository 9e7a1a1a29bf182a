// race_farewell.h: a race's farewell (shell/farewell_note.h), on every host:
// the deal raced and whose it was, the racer's result on it beside the
// recording's player's when the host knows it, and that a race's time goes
// into its answer, never into the racer's own best times.
#pragma once

#include <string>

// As a race starts watching for its deal: the farewell speaks of the race
// once it is handed over, and tells how to race it again (`again`, at most
// 46 characters; "" where the host offers a way of its own).
void race_farewell_start(const char* again);
// The recording's player's own solve of the deal, when the host has read the
// recording to its end (the page does): the name typed and the clock's
// minutes x 100 + seconds, or a negative reading for "not solved".
void race_farewell_theirs(const std::string& name, long reading);
// The same from what the recording solved, read to its end (the game's
// "solved" as inspect_value gives it; the desktop reads it so): the solve of
// the deal raced, once the race knows that deal.
void race_farewell_theirs_of(const std::string& solved);

// "01:12", or "not solved" while the race's deal has no solve of the racer's.
std::string race_result_mine();
// The same as the clock's minutes x 100 + seconds; -1 for not solved.
long race_reading_mine();
