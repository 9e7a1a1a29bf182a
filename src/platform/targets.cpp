// targets.cpp: the game's lister of what its screen takes a click on.
#include "targets.h"

namespace {

// Set during static initialisation, so it must need no constructor.
TargetsLister lister = nullptr;

}  // namespace

void targets_use(TargetsLister given) { lister = given; }

HostTargets targets_now() { return lister ? lister() : HostTargets{}; }
