// null_host.cpp: the host of the build tools that draw with the PC's graphics
// (the splash picture, the icon): they only draw on its pages, so there is no
// display, no input and no time behind it.
#include <cstdio>
#include <cstdlib>

#include "platform/host.h"

void host_attach(const HostScreen*) {}
bool host_open_display() { return true; }
int host_mouse_buttons() { return 0; }
bool host_far_memory(uint32_t) { return true; }
size_t host_poll(HostPoll, HostWait, HostEvent*, size_t) { return 0; }
void host_delay(uint32_t) {}
uint32_t host_ticks_ms() { return 0; }
HostLocalTime host_local_time() { return {1993, 1, 1, 0, 0, 0, 0, 0}; }
int64_t host_calendar_seconds() { return 0; }
void host_warp_pointer(int, int) {}
void host_notice(const HostNotice&) {}
void host_write_stdout(const char* text) { std::fputs(text, stderr); }
void host_exit(int status) { std::exit(status); }
