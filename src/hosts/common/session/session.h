// session.h: a windowed host's start and end (session.cpp on the desktop,
// the page's own in the browser). The game runs on the main thread; the host
// does its work inside the game's polls and delays.
#pragma once

#include <cstddef>
#include <string>

#include "hosts/common/options/options.h"
#include "platform/host.h"

void session_start(const HostOptions& options);

// What the schedule tells the session as it happens: the events a poll
// hands to the game (for --record), and the moments --trace marks
// ("input": the game's first look for the player, "frame": a frame went out).
void session_events(const HostEvent* events, size_t count);
void session_mark(const char* name);
// What the game told its host (host_notice), after a race has seen it.
void session_notice(const HostNotice& notice);

// Everything the end of the program needs: the recording finished, the
// final picture written, the farewell kept on show until a key or a click
// and printed on the terminal. Then the process ends with status. The host
// exits through here (host_exit).
[[noreturn]] void session_end(int status);
// A race's recording is over and it never dealt the puzzle raced: says why
// ("it played no puzzle") and ends with status 2.
[[noreturn]] void session_no_race(const std::string& why);
// A recording only read (race_run_read_start) is over and the game settled.
[[noreturn]] void session_read_over();
// A race's answer has just ended at a recording's bound (race_run.h): the
// player is told, once; the game plays on unrecorded.
void session_answer_full();
