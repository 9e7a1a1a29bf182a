// replay_run.h: whether this run replays a recording, in a folder of its own
// (most often removed as it ends): none of its times are the player's, and
// the farewell says so and names no folder. A replay is started below the
// game (by its start, or by the runner), and the game asks, so the flag lies
// where both reach it.
#pragma once

void note_replay();
bool playing_a_replay();
