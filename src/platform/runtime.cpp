// runtime.cpp: pauses, clocks, the random generator and far allocation.
#include "runtime.h"

#include <cstdlib>
#include <type_traits>

#include "host.h"
#include "poll.h"

namespace {
uint32_t random_state = 1;
}

void delay(uint16_t ms) { pc_delay(ms); }

void gettime(time_of_day* now) {
    pc_poll(PcPoll::Clock);
    const HostLocalTime local = host_local_time();
    // The tick count and the millisecond within the second let the poll work out when the shown
    // time next changes: at 400 ms into a second, that is 600 ms from now.
    pc_clock_read(host_ticks_ms(), local.millisecond);
    now->ti_hour = static_cast<uint8_t>(local.hour);
    now->ti_min = static_cast<uint8_t>(local.minute);
    now->ti_sec = static_cast<uint8_t>(local.second);
    now->ti_hund = static_cast<uint8_t>(local.hundredths);
}

int32_t calendar_time() { return static_cast<int32_t>(host_calendar_seconds()); }

// The runtime's linear congruential generator, 15-bit results.
void srand16(uint16_t seed) { random_state = seed; }

int16_t rand16() {
    // Unsigned arithmetic wraps at 32 bits, and that wrap is the generator's modulus; a signed
    // type would overflow.
    random_state = random_state * 22695477u + 1u;
    // The result is bits 16 to 30 of the state, so it is never negative. From state 1 the next
    // state is 22695478, which gives 346.
    return static_cast<int16_t>((random_state >> 16) & 0x7FFF);
}

void* farmalloc(uint32_t bytes) {
    // The host can refuse the request before malloc is tried, so a caller must handle nullptr even
    // when real memory is plentiful.
    if (!host_far_memory(bytes)) return nullptr;
    return std::malloc(bytes);
}

void farfree(void* block) { std::free(block); }

namespace {
// The caller's buffer must hold the sign, the digits and the terminator: a 32-bit value in base 2
// can need 33 bytes.
template <typename T>
char* to_text(T value, char* buffer, int radix) {
    if (radix < 2 || radix > 36) {
        buffer[0] = '\0';
        return buffer;
    }
    // Negative numbers get their sign only in base 10, as the runtime did.
    const bool negative = value < 0 && radix == 10;
    // Subtracting in unsigned arithmetic gives the magnitude of even the lowest value, which has
    // no positive counterpart in T. In other bases the value passes through T's own unsigned type,
    // so a 32-bit -1 in base 16 gives ffffffff, not sixteen digits.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(
                                                  static_cast<std::make_unsigned_t<T>>(value));
    char digits[72];
    int count = 0;
    // Digits come out lowest first and are copied back in reverse. The loop runs at least once, so
    // zero gives "0".
    do {
        const int digit = static_cast<int>(magnitude % radix);
        digits[count++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
        magnitude /= radix;
    } while (magnitude);
    char* out = buffer;
    if (negative) *out++ = '-';
    while (count) *out++ = digits[--count];
    *out = '\0';
    return buffer;
}
}  // namespace

char* itoa(int value, char* buffer, int radix) { return to_text(value, buffer, radix); }
char* ltoa(long value, char* buffer, int radix) { return to_text(value, buffer, radix); }

void exit_program(int status) { host_exit(status); }
