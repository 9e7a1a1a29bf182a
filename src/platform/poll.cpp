// poll.cpp: hands the host's input to the driver and the keyboard buffer.
//
// Keys go straight into the keyboard buffer, as the keyboard interrupt put
// them there. Mouse events wait in order until a poll that looks at them:
// a position read takes the moves, a button read takes one button change.
// So every press and every release is seen by a button read, however short
// the tap, and a press is tested at its own position: the move to it has been
// read first, since a button read that meets a move takes the move and leaves
// the change for the next one. Mouse input that waits while the game has not
// read the buttons for a quarter of a second happened while it was busy
// elsewhere (a name being typed, a pause): any poll then lets the driver take
// it, one button change a poll, as the driver would have while nobody asked,
// so an old click is not acted on long after.
#include "poll.h"

#include <deque>

#include "conio.h"

namespace {

constexpr uint32_t kStaleMs = 250;

struct MouseEvent {
    HostEvent event;
    uint32_t taken_ms;
};

std::deque<MouseEvent> mouse_events;
uint32_t last_button_read_ms = 0;
bool closing = false;

bool is_button(const MouseEvent& queued) {
    return queued.event.type == HostEventType::ButtonDown || queued.event.type == HostEventType::ButtonUp;
}

void apply(const HostEvent& event) {
    if (event.type == HostEventType::PointerMove)
        mouse_apply_move(event.x, event.y);
    else
        mouse_apply_button(event.button, event.type == HostEventType::ButtonDown);
}

void take(const HostEvent& event, uint32_t now) {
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
            mouse_events.back() = {event, now};
        else
            mouse_events.push_back({event, now});
        break;
    case HostEventType::ButtonDown:
    case HostEventType::ButtonUp:
        mouse_events.push_back({event, now});
        break;
    }
}

void apply_moves() {
    while (!mouse_events.empty() && !is_button(mouse_events.front())) {
        apply(mouse_events.front().event);
        mouse_events.pop_front();
    }
}

// Returns whether a button change was among what it let through.
bool let_stale_input_through(uint32_t now) {
    bool changed = false;
    if (now - last_button_read_ms < kStaleMs) return false;
    while (!mouse_events.empty() && now - mouse_events.front().taken_ms >= kStaleMs) {
        if (is_button(mouse_events.front())) {
            if (changed) break;
            changed = true;
        }
        apply(mouse_events.front().event);
        mouse_events.pop_front();
    }
    return changed;
}

}  // namespace

bool pc_closing() { return closing; }

void pc_input_reset() {
    mouse_events.clear();
    last_button_read_ms = host_ticks_ms();
    closing = false;
    keyboard_clear();
}

void pc_end_if_closing() {
    if (closing) host_exit(0);
}

void pc_poll(PcPoll kind) {
    HostEvent arrived[64];
    const HostPoll host_kind = kind == PcPoll::Clock ? HostPoll::Clock : HostPoll::Input;
    const size_t count = host_poll(host_kind, mouse_events.empty(), arrived, 64);
    const uint32_t now = host_ticks_ms();
    for (size_t i = 0; i < count; ++i) take(arrived[i], now);
    const bool changed = let_stale_input_through(now);

    switch (kind) {
    case PcPoll::Position:
        apply_moves();
        break;
    case PcPoll::Buttons:
        last_button_read_ms = now;
        if (!mouse_events.empty() && !is_button(mouse_events.front())) {
            apply_moves();
        } else if (!mouse_events.empty() && !changed) {
            apply(mouse_events.front().event);
            mouse_events.pop_front();
        }
        break;
    case PcPoll::Keyboard:
    case PcPoll::Clock:
        break;
    }
}
