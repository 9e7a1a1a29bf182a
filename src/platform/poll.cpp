// poll.cpp: hands the host's input to the driver and the keyboard buffer, and
// tells the host how long it may sleep.
//
// A host hands over everything that arrived, in order, each event stamped
// with the time it arrived. Keys reach the keyboard buffer one a poll, in
// the order typed, as from a fast typist: a burst (a paste, a busy machine)
// neither overflows the buffer's 15 places while the game reads keys nor
// depends on how a host groups its events. Keys never hold mouse input back.
//
// Mouse events wait in order until a poll that looks at them: a position
// read takes the moves, a button read takes one button change. So while the
// game reads the mouse every press and every release is seen by a button
// read, however short the tap, and a press is tested at its own position: a
// button read that meets a move takes the move and leaves the change for the
// next one.
//
// The one exception is a pause: a delay of kPauseMs or more, or a blocking
// key read (a name being typed). The game reads no buttons then, so what is
// still waiting when a pause begins and whatever arrives before it ends goes
// to the driver at once, as the PC's driver took it while nobody asked: the
// game finds the buttons as they are after the pause, a tap inside it is never
// a click afterwards and a button held across it is simply held. The press
// animation's waits (45 and 100 ms) are shorter, so a quick double click on
// a button is still taken click by click.
//
// The host may sleep at a poll only once the game has settled: it has polled
// a number of times in a row and nothing changed, neither what it read nor
// what it drew, so it is in a loop that ends only on input or on the clock.
// Until then it may be about to carry on by itself (a read that finds the
// button up, then the next step), and a sleep would stop it.
#include "poll.h"

#include <deque>

#include "conio.h"
#include "screen.h"

namespace {

constexpr uint32_t kPauseMs = 200;

std::deque<HostEvent> mouse_events;
// Keys and the close, in order, until they reach the keyboard buffer.
std::deque<HostEvent> typed;
bool closing = false;
// Mouse input that arrived at or before this time came during a pause.
bool paused = false;
uint32_t pause_end_ms = 0;

// The game read the time of day since the last event: what it shows may
// change when that second turns.
bool clock_read = false;
uint32_t clock_turns_ms = 0;
// A game that has not read the time this long after its second turned has
// left the clock (a name entry after the puzzle): it no longer holds a wait.
constexpr uint32_t kClockLeftMs = 100;

// Polls in a row that changed nothing; from kSettledPolls on the game waits.
constexpr int kSettledPolls = kHostSettlingPolls;
int quiet_polls = 0;
uint32_t seen_generation = 0;

bool is_button(const HostEvent& event) {
    return event.type == HostEventType::ButtonDown || event.type == HostEventType::ButtonUp;
}

// Wrap-safe: a is at or after b on the ms clock.
bool at_or_after(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) >= 0; }

void apply(const HostEvent& event) {
    quiet_polls = 0;
    if (event.type == HostEventType::PointerMove)
        mouse_apply_move(event.x, event.y);
    else
        mouse_apply_button(event.button, event.type == HostEventType::ButtonDown);
}

void apply_all_waiting() {
    for (const HostEvent& event : mouse_events) apply(event);
    mouse_events.clear();
}

// The game reads no buttons until `end`: nothing waits for a read meanwhile.
void pause_until(uint32_t end) {
    apply_all_waiting();
    if (!paused || at_or_after(end, pause_end_ms)) pause_end_ms = end;
    paused = true;
}

void take_mouse(const HostEvent& event) {
    if (paused && at_or_after(pause_end_ms, event.at_ms)) {
        apply_all_waiting();
        apply(event);
        return;
    }
    // Only the latest of a run of moves matters to the driver.
    if (event.type == HostEventType::PointerMove && !mouse_events.empty() && !is_button(mouse_events.back()))
        mouse_events.back() = event;
    else
        mouse_events.push_back(event);
}

void take(const HostEvent& event) {
    clock_read = false;
    quiet_polls = 0;
    if (event.type == HostEventType::Key || event.type == HostEventType::Close)
        typed.push_back(event);
    else
        take_mouse(event);
}

// One key a poll into the buffer; a close is taken once the keys typed
// before it are in.
void type_one_key() {
    bool key_given = false;
    while (!typed.empty()) {
        const HostEvent& event = typed.front();
        if (event.type == HostEventType::Close) {
            closing = true;
        } else {
            if (key_given) break;
            keyboard_push(event.key);
            key_given = true;
        }
        typed.pop_front();
    }
}

void apply_moves() {
    while (!mouse_events.empty() && !is_button(mouse_events.front())) {
        apply(mouse_events.front());
        mouse_events.pop_front();
    }
}

HostWait wait_for(PcPoll kind, uint32_t now) {
    HostWait wait;
    // Input of the PC's own is handed on at once; a clock read is the game
    // looking at the time, not waiting for the player.
    if (closing || kind == PcPoll::Clock || !mouse_events.empty() || !typed.empty() ||
        (kind == PcPoll::Keyboard && keyboard_has_key())) {
        wait.may_wait = false;
        return wait;
    }
    if (quiet_polls < kSettledPolls) {
        wait.deadline_ms = now;
        return wait;
    }
    if (clock_read && !at_or_after(now, clock_turns_ms + kClockLeftMs)) {
        // Once the second has turned the game is about to read it again.
        wait.deadline_ms = at_or_after(now, clock_turns_ms) ? now : clock_turns_ms;
    }
    return wait;
}

}  // namespace

bool pc_closing() { return closing; }

void pc_input_reset() {
    mouse_events.clear();
    typed.clear();
    paused = false;
    closing = false;
    clock_read = false;
    quiet_polls = 0;
    keyboard_clear();
}

void pc_end_if_closing() {
    if (closing) host_exit(0);
}

void pc_delay(uint32_t ms) {
    quiet_polls = 0;
    if (ms >= kPauseMs) pause_until(host_ticks_ms() + ms);
    if (!closing) host_delay(ms);
}

void pc_clock_read(uint32_t now, int millisecond) {
    clock_read = true;
    clock_turns_ms = now + static_cast<uint32_t>(1000 - millisecond);
}

HostWait pc_wait_for(PcPoll kind) { return wait_for(kind, host_ticks_ms()); }

void pc_poll(PcPoll kind) {
    if (pc_screen.generation != seen_generation) {
        seen_generation = pc_screen.generation;
        quiet_polls = 0;
    }
    ++quiet_polls;
    HostEvent arrived[64];
    const HostPoll host_kind = kind == PcPoll::Clock ? HostPoll::Clock : HostPoll::Input;
    const size_t count = host_poll(host_kind, wait_for(kind, host_ticks_ms()), arrived, 64);
    // A key read that found no key waits for one (a name being typed).
    if (pc_screen.waiting_for_key) pause_until(host_ticks_ms());
    for (size_t i = 0; i < count; ++i) take(arrived[i]);
    type_one_key();

    switch (kind) {
    case PcPoll::Position:
        apply_moves();
        break;
    case PcPoll::Buttons:
        if (!mouse_events.empty() && !is_button(mouse_events.front())) {
            apply_moves();
        } else if (!mouse_events.empty()) {
            apply(mouse_events.front());
            mouse_events.pop_front();
        }
        break;
    case PcPoll::Keyboard:
    case PcPoll::Clock:
        break;
    }
}
