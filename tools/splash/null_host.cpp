// null_host.cpp: the tool draws on the PC's pages and shows nothing, so its
// host has no display, no input and no time of its own.
#include <cstdlib>
#include <cstdio>

#include "platform/host.h"

void host_attach(const HostScreen*) {}
bool host_open_display() { return true; }
int host_mouse_buttons() { return 0; }
bool host_far_memory(uint32_t) { return true; }
size_t host_poll(HostPoll, bool, HostEvent*, size_t) { return 0; }
void host_delay(uint32_t) {}
uint32_t host_ticks_ms() { return 0; }
HostLocalTime host_local_time() { return {1990, 1, 1, 0, 0, 0, 0}; }
int64_t host_calendar_seconds() { return 0; }
void host_warp_pointer(int, int) {}
void host_write_stdout(const char* text) { std::fputs(text, stdout); }
void host_exit(int status) { std::exit(status); }
