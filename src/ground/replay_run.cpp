// replay_run.cpp: the one flag of a replayed run.
#include "ground/replay_run.h"

namespace {

bool replay = false;

}  // namespace

void note_replay() { replay = true; }
bool playing_a_replay() { return replay; }
