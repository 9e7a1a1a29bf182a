// replay_feed.h: a recording played in a window or a page. Its events go to
// the input queue at the game times they were recorded at, as the runner
// hands them over, and the player's own input is left out (closing still
// ends the program).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"
#include "recordings/replay_start.h"

inline constexpr uint32_t kReplayNone = UINT32_MAX;

// The replay made ready (replay_start.h) begins: the game clock takes its
// calendar, with no time zone as the runner has it, and its events are fed.
void replay_start(ReplayStart replay);
bool replay_on();
// Queues every event due by the game time now.
void replay_feed(uint32_t now);
// The game time of the next event, then of the recording's end; kReplayNone
// once that is past.
uint32_t replay_next_ms();
// True once, at the first call after the recording's end is reached.
bool replay_just_ended(uint32_t now);
// The game itself has ended: a replay is over there, whatever its recording
// still holds, since nothing takes it any more. True when it was not over yet.
bool replay_ended_with_game();
// Hands over no more of the recording (a race's hand-over).
void replay_stop();
