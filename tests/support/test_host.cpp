// test_host.cpp: the in-process host behind the unit tests.
#include "test_host.h"

#include <algorithm>
#include <ctime>

#include "ground/calendar.h"
#include "platform/graphics.h"
#include "platform/poll.h"

// Answers the platform's host calls inside the test process, with one global TestHost as the
// shared state. Tests queue events with the test_host_ helpers, and host_poll hands them over once
// virtual time has reached their arrival. Here that time moves in host_poll, by 1 ms, and in
// host_delay; both then check the idle budget, so a wait for input that never comes ends in an
// exception. Ticks, local time and calendar seconds are worked out from the same counter, and
// host_exit throws instead of ending the process.
TestHost test_host;

void test_host_reset() {
    // Carried over the reset, since a fresh TestHost has a null screen and nothing here attaches
    // it again.
    const HostScreen* screen = test_host.screen;
    test_host = TestHost{};
    test_host.screen = screen;
    pc_input_reset();
}

void test_host_graphics() {
    test_host_reset();
    int16_t driver = VGA, mode = VGAMED;
    initgraph(&driver, &mode, "");
}

namespace {

// What the test makes now arrives at the next poll, where a host would take
// it, unless the test says later.
void queue(HostEvent event, uint32_t at_ms) {
    event.at_ms = at_ms;
    test_host.queued.push_back(event);
}

HostEvent key_event(int key) {
    HostEvent event{HostEventType::Key};
    event.key = key;
    return event;
}

}  // namespace

// host_poll adds its 1 ms before it compares, so now + 1 is due at the very next poll.
void test_host_key(int key) { queue(key_event(key), test_host.now_ms + 1); }
void test_host_key_at(int key, uint32_t at_ms) { queue(key_event(key), at_ms); }
void test_host_move(int x, int y) { queue({HostEventType::PointerMove, x, y}, test_host.now_ms + 1); }
void test_host_button(int button, bool down) {
    queue({down ? HostEventType::ButtonDown : HostEventType::ButtonUp, 0, 0, button}, test_host.now_ms + 1);
}
void test_host_close() { queue({HostEventType::Close}, test_host.now_ms + 1); }

void host_attach(const HostScreen* screen) { test_host.screen = screen; }
bool host_open_display() { return test_host.display_ok; }
int host_mouse_buttons() { return test_host.mouse_buttons; }
bool host_far_memory(uint32_t) { return test_host.memory_ok; }

namespace {

void check_idle_budget() {
    const uint32_t idle = test_host.now_ms - test_host.idle_since_ms;
    if (idle <= test_host.idle_budget_ms) return;
    throw TestHostStalled("the game waited " + std::to_string(idle) + " ms of virtual time (" +
                          std::to_string(test_host.polls) + " polls) for input, " +
                          std::to_string(test_host.queued.size()) + " event(s) still queued: it is stuck");
}

}  // namespace

size_t host_poll(HostPoll, HostWait wait, HostEvent* out, size_t max) {
    ++test_host.polls;
    if (test_host.screen && *test_host.screen->waiting_for_key) ++test_host.polls_waiting_for_key;
    ++test_host.now_ms;
    check_idle_budget();
    test_host.last_wait = wait;
    size_t count = 0;
    while (count < max && !test_host.queued.empty()) {
        HostEvent event = test_host.queued.front();
        const uint32_t arrival = std::max(event.at_ms, test_host.queued_from_ms);
        // Stops at the first event not yet due, even if one behind it is, so events keep the order
        // they were queued in.
        if (test_host.now_ms < arrival) break;
        // An event due at 50 ms that a delay to 100 ms passed over is handed over at 101 but
        // stamped 50.
        event.at_ms = event.at_ms == 0 ? test_host.now_ms : arrival;
        out[count++] = event;
        test_host.queued.pop_front();
    }
    if (count) test_host.idle_since_ms = test_host.now_ms;
    return count;
}

void host_delay(uint32_t ms) {
    test_host.now_ms += ms;
    check_idle_budget();
}
uint32_t host_ticks_ms() { return test_host.now_ms; }

HostLocalTime host_local_time() {
    const std::time_t t = static_cast<std::time_t>(test_host.calendar_seconds + test_host.now_ms / 1000);
    std::tm tm{};
    utc_time_of(t, &tm);
    // At 1234 ms the last two fields are 23 hundredths and 234 milliseconds.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(test_host.now_ms % 1000 / 10), static_cast<int>(test_host.now_ms % 1000)};
}

int64_t host_calendar_seconds() { return test_host.calendar_seconds + test_host.now_ms / 1000; }

void host_warp_pointer(int x, int y) {
    test_host.warp_x = x;
    test_host.warp_y = y;
}

void host_write_stdout(const char* text) { test_host.stdout_text += text; }
void host_notice(const HostNotice& notice) { test_host.notices.push_back(notice); }

void host_exit(int status) {
    test_host.exit_status = status;
    throw TestHostExit{status};
}
