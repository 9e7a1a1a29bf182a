// shown_name.cpp: the door to the disk, on the ground floor alone. Never built.
#include "files/shown_name.h"
#include "ground/cp437.h"
#include "platform/runtime.h"  // fault
#include "recordings/recording.h"  // fault
#include "scores/hi_score.h"  // fault
#include "hosts/common/options/options.h"  // fault
#include "cp437.h"  // fault
