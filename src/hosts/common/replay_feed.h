// replay_feed.h: a recording played in a window or a page. Its events go to
// the input queue at the game times they were recorded at, as the runner
// hands them over, and the player's own input is left out (closing still
// ends the program).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host.h"

inline constexpr uint32_t kReplayNone = UINT32_MAX;

// events in time order, each with its at_ms; end_ms: where the recording ends.
void replay_start(std::vector<HostEvent> events, uint32_t end_ms);
bool replay_on();
// Queues every event due by the game time now.
void replay_feed(uint32_t now);
// The game time of the next event, then of the recording's end; kReplayNone
// once that is past.
uint32_t replay_next_ms();
// True once, at the first call after the recording's end is reached.
bool replay_just_ended(uint32_t now);
// Hands over no more of the recording (a race's hand-over).
void replay_stop();
