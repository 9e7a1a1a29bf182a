// poll.cpp: hands the host's input to the driver and the keyboard buffer, and
// tells the host how long it may sleep.
//
// Keys go straight into the keyboard buffer, as the keyboard interrupt put
// them there. Mouse events wait in order until a poll that looks at them:
// a position read takes the moves, a button read takes one button change.
// So every press and every release is seen by a button read, however short
// the tap, and a press is tested at its own position: the move to it has been
// read first, since a button read that meets a move takes the move and leaves
// the change for the next one.
//
// Every event carries the time it arrived. Mouse input that has waited a
// quarter of a second while the game read no buttons happened while it was
// busy elsewhere (a pause, an animation, a name being typed): the driver takes
// all of it at once, as it did while nobody asked, so the game finds the
// buttons as they are now and never acts on an old click.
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

constexpr uint32_t kStaleMs = 250;

std::deque<HostEvent> mouse_events;
uint32_t last_button_read_ms = 0;
bool closing = false;

// The game read the time of day since the last event: what it shows may
// change when that second turns.
bool clock_read = false;
uint32_t clock_turns_ms = 0;
// A game that has not read the time this long after its second turned has
// left the clock (a name entry after the puzzle): it no longer holds a wait.
constexpr uint32_t kClockLeftMs = 100;

// Polls in a row that changed nothing; from kSettledPolls on the game waits.
constexpr int kSettledPolls = 16;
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

void take(const HostEvent& event) {
    clock_read = false;
    quiet_polls = 0;
    switch (event.type) {
    case HostEventType::Key:
        keyboard_push(event.key);
        break;
    case HostEventType::Close:
        closing = true;
        break;
    case HostEventType::PointerMove:
        // Only the latest of a run of moves matters to the driver.
        if (!mouse_events.empty() && !is_button(mouse_events.back()))
            mouse_events.back() = event;
        else
            mouse_events.push_back(event);
        break;
    case HostEventType::ButtonDown:
    case HostEventType::ButtonUp:
        mouse_events.push_back(event);
        break;
    }
}

void apply_moves() {
    while (!mouse_events.empty() && !is_button(mouse_events.front())) {
        apply(mouse_events.front());
        mouse_events.pop_front();
    }
}

void let_stale_input_through(uint32_t now) {
    if (!at_or_after(now, last_button_read_ms + kStaleMs)) return;
    while (!mouse_events.empty() && at_or_after(now, mouse_events.front().at_ms + kStaleMs)) {
        apply(mouse_events.front());
        mouse_events.pop_front();
    }
}

HostWait wait_for(PcPoll kind, uint32_t now) {
    HostWait wait;
    // Input of the PC's own is handed on at once; a clock read is the game
    // looking at the time, not waiting for the player.
    if (closing || kind == PcPoll::Clock || !mouse_events.empty() ||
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
    last_button_read_ms = host_ticks_ms();
    closing = false;
    clock_read = false;
    quiet_polls = 0;
    keyboard_clear();
}

void pc_end_if_closing() {
    if (closing) host_exit(0);
}

void pc_busy() { quiet_polls = 0; }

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
    const uint32_t now = host_ticks_ms();
    for (size_t i = 0; i < count; ++i) take(arrived[i]);
    let_stale_input_through(now);

    switch (kind) {
    case PcPoll::Position:
        apply_moves();
        break;
    case PcPoll::Buttons:
        last_button_read_ms = now;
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
