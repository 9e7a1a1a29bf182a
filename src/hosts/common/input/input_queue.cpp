// input_queue.cpp: the queue of host events between the window and the game.
#include "hosts/common/input/input_queue.h"

#include <climits>
#include <deque>

#include "hosts/common/clock/game_clock.h"

namespace {

// Events go in at the back and come out at the front, so the game sees them in the order they
// came. No lock guards this state: callers must not run at the same time.
std::deque<HostEvent> queue;
bool closed = false;
bool replaying = false;
uint32_t presses = 0;
// INT_MIN stands for no known position, so the next real one always differs and is queued.
int last_x = INT_MIN, last_y = INT_MIN;   // the position last queued

// Stamps live input with the present game time; input_recorded goes round it, because a recorded
// event must keep its own time.
void push(HostEvent event) {
    event.at_ms = game_clock_stamp();
    queue.push_back(event);
}

}  // namespace

void input_pointer_at(int x, int y) {
    if (closed || replaying || (x == last_x && y == last_y)) return;
    last_x = x;
    last_y = y;
    // Only the newest event is overwritten, so a move never slips past a click: moves to (10,10)
    // and (20,20), a press, then a move to (30,30) leave the move to (20,20), the press and the
    // move to (30,30).
    if (!queue.empty() && queue.back().type == HostEventType::PointerMove) {
        queue.back().x = x;
        queue.back().y = y;
        queue.back().at_ms = game_clock_stamp();
        return;
    }
    HostEvent event;
    event.type = HostEventType::PointerMove;
    event.x = x;
    event.y = y;
    push(event);
}

void input_pointer_placed(int x, int y) {
    last_x = x;
    last_y = y;
}

void input_pointer_forget() { last_x = last_y = INT_MIN; }

void input_button(bool down, int button) {
    if (closed) return;
    if (replaying) {
        if (down) ++presses;
        return;
    }
    HostEvent event;
    event.type = down ? HostEventType::ButtonDown : HostEventType::ButtonUp;
    event.button = button;
    push(event);
    if (down) ++presses;
}

void input_key(int code) {
    if (closed) return;
    if (replaying) {
        ++presses;
        return;
    }
    HostEvent event;
    event.type = HostEventType::Key;
    event.key = code;
    push(event);
}

void input_game_key(int code) {
    if (closed) return;
    if (replaying) {
        ++presses;
        return;
    }
    HostEvent event;
    event.type = HostEventType::Key;
    event.key = code;
    // The mark key_pointer.cpp tests: it offers the pointer only keys whose `button` is 0.
    event.button = 1;
    push(event);
}

void input_count_press() { ++presses; }

bool input_close() {
    if (closed) return false;
    // From here the input functions return early, so Close stays the last event. A replay does not
    // hold it back.
    closed = true;
    HostEvent event;
    event.type = HostEventType::Close;
    push(event);
    return true;
}

void input_replaying() { replaying = true; }
void input_live() { replaying = false; }

void input_recorded(const HostEvent& event) {
    if (closed) return;
    if (event.type == HostEventType::Close) closed = true;
    queue.push_back(event);
}

bool input_pending() { return !queue.empty(); }

uint32_t input_last_arrival() { return queue.empty() ? 0 : queue.back().at_ms; }

// Everything that came, in order: the PC decides from each event's arrival
// what the game sees, and feeds keys to its buffer one a poll itself.
size_t input_take(HostEvent* out, size_t max) {
    size_t count = 0;
    while (count < max && !queue.empty()) {
        out[count++] = queue.front();
        queue.pop_front();
    }
    return count;
}

// Only the events go: `closed` stays set, so a Close thrown away here still shows through
// input_closed.
void input_discard() { queue.clear(); }

bool input_closed() { return closed; }
uint32_t input_presses() { return presses; }
