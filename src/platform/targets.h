// targets.h: what the screen on show takes a click on, as the game knows it.
// The game names its lister once; a host reads it through HostScreen, so a
// keyboard pointer or a tool finds the game's own buttons and hit tests.
#pragma once

#include "host.h"

using TargetsLister = HostTargets (*)();

// The game's lister, kept for the rest of the run.
void targets_use(TargetsLister lister);
// What the lister says now; nothing before the game names one.
HostTargets targets_now();
