// race.h: a race plays the board a recording was dealt. The recording runs
// unseen up to the moment its chosen puzzle's board is ready for the first
// move (the first poll after the game's notice of the deal, host.h); from
// there the racer's own input takes over, on that puzzle's clock from zero.
// This watches for that moment; each host hands over in its own way.
#pragma once

#include <string>

#include "platform/host.h"

// Watch for the first deal of `puzzle` (1 Slide 5, 2 Equal 6, 3 Tri 7; 0:
// whichever puzzle is dealt first).
void race_watch(int puzzle);
bool race_watching();
// Every notice of the game's goes here (the host's host_notice).
void race_notice(const HostNotice& notice);
// Asked at the start of every poll, before the poll takes any input: true
// once, at the hand-over.
bool race_hand_over_now();
bool race_handed_over();
// The deal being raced (after the hand-over): its puzzle and code.
int race_game();
const std::string& race_code();
// Why there is no race, once the recording is over without the hand-over:
// "it played no puzzle" or "it played no Tri 7".
std::string race_missing();
