// cp437.cpp: the ground floor, which includes nothing of the project. Never built.
#include "ground/cp437.h"
#include "files/dos_name.h"  // fault
#include "platform/host.h"  // fault
#include "shell/game.h"  // fault
