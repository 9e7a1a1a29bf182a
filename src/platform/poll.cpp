// poll.cpp: takes the host's input in order, at most one mouse button change
// per poll, so that every press and every release is seen by some poll. A
// change that comes after a move waits for the next poll, and a look at the
// clock takes no input at all: the game reads the position and the buttons in
// separate polls, and a press taken together with the move to it would be
// tested at the position from before the move.
#include "poll.h"

#include <deque>

#include "conio.h"

namespace {
std::deque<HostEvent> pending;
bool closing = false;
}  // namespace

bool pc_closing() { return closing; }

void pc_input_reset() {
    pending.clear();
    closing = false;
    keyboard_clear();
}

void pc_end_if_closing() {
    if (closing) host_exit(0);
}

void pc_poll(HostPoll kind) {
    HostEvent arrived[64];
    const size_t count = host_poll(kind, pending.empty(), arrived, 64);
    pending.insert(pending.end(), arrived, arrived + count);
    if (kind == HostPoll::Clock) return;

    bool button_changed = false;
    bool moved = false;
    while (!pending.empty()) {
        const HostEvent& event = pending.front();
        switch (event.type) {
        case HostEventType::PointerMove:
            mouse_apply_move(event.x, event.y);
            moved = true;
            break;
        case HostEventType::ButtonDown:
        case HostEventType::ButtonUp:
            if (button_changed || moved) return;
            button_changed = true;
            mouse_apply_button(event.button, event.type == HostEventType::ButtonDown);
            break;
        case HostEventType::Key:
            keyboard_push(event.key);
            break;
        case HostEventType::Close:
            closing = true;
            break;
        }
        pending.pop_front();
    }
}
