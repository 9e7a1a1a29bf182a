// record.h: --record FILE, the session as a quibbex-script script. Each
// event is written at the game time of the poll that took it, so the runner,
// whose virtual time moves as the game clock does, hands it to the same poll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host.h"

bool record_open(const std::string& path, std::string* error);
void record_events(const HostEvent* events, size_t count);
// The script runs on to the end of the session, then the file is closed.
void record_finish(uint32_t game_ms);

// The script line of one event ("move 12 34", "key Enter", ...).
std::string script_line(const HostEvent& event);
// The runner's --time for a session that started at the calendar second
// start_seconds: the runner takes --time as UTC.
std::string script_time(int64_t start_seconds);
