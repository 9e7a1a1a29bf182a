// trace.h: a timing log for the benchmarks (--trace FILE): one line per mark,
// "NAME SECONDS" with SECONDS the wall clock to the microsecond, so a script
// can set the marks against its own clock.
#pragma once

#include <string>

bool trace_open(const std::string& path);
void trace_mark(const char* name);
void trace_close();
