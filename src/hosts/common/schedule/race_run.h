// race_run.h: a race in a window or a page (race.h). Up to the hand-over the
// recording runs unseen in virtual time, as the runner runs it: 1 ms a poll,
// a delay its length, nothing shown and nothing waited for; then the game
// clock goes on from there in real time and the player plays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host.h"

// After replay_start: the recording runs unseen up to the first move of
// `puzzle` (0: the first puzzle it deals).
void race_run_start(int puzzle);
// After replay_start: the recording runs unseen to its end only to be read
// (what it dealt and solved), and nothing is handed over. Once it is over
// and the game has settled, as a race's would: session_read_over.
void race_run_read_start();
// True while the recording still runs unseen. Asked at the start of each
// poll, it hands over when the moment has come (and is then false).
bool race_run_unseen();
// The same, without handing over: a delay is no poll.
bool race_run_watching();
// After the hand-over, at every poll before its events are recorded: an
// answer that would pass a recording's bounds ends there (the game plays
// on unrecorded), so that it stays a recording every host reads.
void race_run_bound_answer(size_t count, uint32_t game_ms);
// A poll and a delay while unseen. Once the recording is over and the game
// has settled waiting for the player, as the runner ends a run, the
// recording offers no race (session_no_race).
size_t race_run_poll(HostPoll kind, HostWait wait, HostEvent* out, size_t max);
void race_run_delay(uint32_t ms);
