// runtime.h: what the C runtime of the PC gave the game: pauses, the time of
// day, calendar time, its random generator and far allocation.
#pragma once

#include <cstddef>
#include <cstdint>

struct time_of_day {
    uint8_t ti_min;
    uint8_t ti_hour;
    uint8_t ti_hund;
    uint8_t ti_sec;
};

void delay(uint16_t ms);
void gettime(time_of_day* now);
int32_t calendar_time();           // seconds since 1970

void srand16(uint16_t seed);
int16_t rand16();                  // 0..32767

void* farmalloc(uint32_t bytes);   // nullptr when the far heap is exhausted
void farfree(void* block);         // a block from farmalloc, or nullptr

// Windows' C library has its own itoa and ltoa with C linkage; ours replace them there.
#ifdef _WIN32
extern "C" {
#endif
char* itoa(int value, char* buffer, int radix);
char* ltoa(long value, char* buffer, int radix);
#ifdef _WIN32
}
#endif

[[noreturn]] void exit_program(int status);

// The last thing the program does when the player closes the window. A
// close ends it from within whatever the game was doing (see host.h), so
// the game's own end is never reached: what must not be skipped goes here.
void at_close(void (*last)());
