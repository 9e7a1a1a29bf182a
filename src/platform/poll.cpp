// poll.cpp: hands the host's input to the driver and the keyboard buffer.
//
// Keys go straight into the keyboard buffer, as the keyboard interrupt put
// them there. Mouse events wait in order until a poll that looks at them:
// a position read takes the moves, a button read takes one button change.
// So every press and every release is seen by a button read, however short
// the tap, and a press is tested at its own position: the move to it has been
// read first, since a button read that meets a move takes the move and leaves
// the change for the next one.
#include "poll.h"

#include <deque>

#include "conio.h"

namespace {

std::deque<HostEvent> mouse_events;
bool closing = false;

bool is_button(const HostEvent& event) {
    return event.type == HostEventType::ButtonDown || event.type == HostEventType::ButtonUp;
}

void take(const HostEvent& event) {
    switch (event.type) {
    case HostEventType::Key:
        keyboard_push(event.key);
        break;
    case HostEventType::Close:
        closing = true;
        break;
    case HostEventType::PointerMove:
        // Only the latest of a run of moves matters to the driver.
        if (!mouse_events.empty() && mouse_events.back().type == HostEventType::PointerMove)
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
        mouse_apply_move(mouse_events.front().x, mouse_events.front().y);
        mouse_events.pop_front();
    }
}

}  // namespace

bool pc_closing() { return closing; }

void pc_input_reset() {
    mouse_events.clear();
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
    for (size_t i = 0; i < count; ++i) take(arrived[i]);

    switch (kind) {
    case PcPoll::Position:
        apply_moves();
        break;
    case PcPoll::Buttons:
        if (!mouse_events.empty() && !is_button(mouse_events.front())) {
            apply_moves();
        } else if (!mouse_events.empty()) {
            const HostEvent& change = mouse_events.front();
            mouse_apply_button(change.button, change.type == HostEventType::ButtonDown);
            mouse_events.pop_front();
        }
        break;
    case PcPoll::Keyboard:
    case PcPoll::Clock:
        break;
    }
}
