// state_json.h: the game's state as the runner's dump and the page's tests
// read it: the game's own JSON object with the game time added.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"

// The state_json object with "time_ms" as its last member (no newline); an
// empty or missing object gives {"time_ms":...}.
std::string state_with_time(const HostScreen& screen, uint32_t time_ms);
