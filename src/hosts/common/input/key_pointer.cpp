// key_pointer.cpp: the keyboard pointer. It keeps the name of the target in
// focus, not its place, so a screen drawn again keeps its focus, and a new
// screen starts from where the pointer is.
#include "hosts/common/input/key_pointer.h"

#include <cstdlib>
#include <deque>

#include "hosts/common/base/state_json.h"
#include "platform/key_codes.h"

namespace {

bool active = false;
bool takes_tab = true;
// The host's own pointer follows the keys' and reports its move back.
bool echoes = true;
std::string focus;              // the target in focus, by name; "" for none
int at_x = 0, at_y = 0;         // where the pointer put the game's pointer last
std::deque<HostEvent> waiting;  // not yet passed: a key waits for the game's next wait
std::deque<HostEvent> surplus;  // passed, not yet handed over
bool changed = false;
// The last places the pointer put the game's pointer at: a window moves its
// own pointer there too, and the moves that come back of it are no player's.
constexpr int kPlacesKept = 4;
int placed_x[kPlacesKept], placed_y[kPlacesKept];
int places = 0;

const HostTarget* find(const HostTargets& targets, const std::string& name) {
    if (name.empty()) return nullptr;
    for (const HostTarget& target : targets.targets)
        if (target.name == name) return &target;
    return nullptr;
}

int index_of(const HostTargets& targets, const std::string& name) {
    for (size_t i = 0; i < targets.targets.size(); ++i)
        if (targets.targets[i].name == name) return static_cast<int>(i);
    return -1;
}

// The nearest target from (x, y) in the direction (dx, dy), within 45
// degrees of it: none, and the focus stays. Those within about 27 degrees
// (off the line by at most half the way along) come first, so a row's arrow
// goes along its row past a nearer arrow below, and a triangle to its
// neighbour; among the rest the nearer to the line the better.
const HostTarget* nearest(const HostTargets& targets, int x, int y, int dx, int dy, const std::string& from) {
    const HostTarget* best = nullptr;
    bool best_in_cone = false;
    long best_cost = 0;
    for (const HostTarget& target : targets.targets) {
        if (target.name == from) continue;
        const long along = static_cast<long>(target.x - x) * dx + static_cast<long>(target.y - y) * dy;
        const long across = std::labs(static_cast<long>(target.x - x) * dy - static_cast<long>(target.y - y) * dx);
        if (along <= 0 || across > along) continue;
        const bool in_cone = 2 * across <= along;
        const long cost = along + 2 * across;
        if (!best || (in_cone && !best_in_cone) || (in_cone == best_in_cone && cost < best_cost)) {
            best = &target;
            best_in_cone = in_cone;
            best_cost = cost;
        }
    }
    return best;
}

const HostTarget* closest(const HostTargets& targets, int x, int y) {
    const HostTarget* best = nullptr;
    long best_distance = 0;
    for (const HostTarget& target : targets.targets) {
        const long ddx = target.x - x, ddy = target.y - y;
        const long distance = ddx * ddx + ddy * ddy;
        if (!best || distance < best_distance) {
            best = &target;
            best_distance = distance;
        }
    }
    return best;
}

HostEvent event_of(HostEventType type, uint32_t at_ms) {
    HostEvent event;
    event.type = type;
    event.at_ms = at_ms;
    return event;
}

void move_to(const HostTarget& target, uint32_t at_ms, std::vector<HostEvent>* out) {
    changed = changed || !active || focus != target.name;
    active = true;
    focus = target.name;
    at_x = target.x;
    at_y = target.y;
    placed_x[places % kPlacesKept] = at_x;
    placed_y[places % kPlacesKept] = at_y;
    ++places;
    HostEvent move = event_of(HostEventType::PointerMove, at_ms);
    move.x = target.x;
    move.y = target.y;
    out->push_back(move);
}

void click(const HostTarget& target, uint32_t at_ms, std::vector<HostEvent>* out) {
    move_to(target, at_ms, out);
    out->push_back(event_of(HostEventType::ButtonDown, at_ms));
    out->push_back(event_of(HostEventType::ButtonUp, at_ms));
}

void pass_key(int code, uint32_t at_ms, std::vector<HostEvent>* out) {
    HostEvent key = event_of(HostEventType::Key, at_ms);
    key.key = code;
    out->push_back(key);
}

// The direction of an arrow key or a pad's direction; false for neither.
bool direction_of(int code, int* dx, int* dy) {
    *dx = *dy = 0;
    switch (code) {
    case kKeyUp:
    case kPadUp: *dy = -1; return true;
    case kKeyDown:
    case kPadDown: *dy = 1; return true;
    case kKeyLeft:
    case kPadLeft: *dx = -1; return true;
    case kKeyRight:
    case kPadRight: *dx = 1; return true;
    default: return false;
    }
}

// True when the pointer took the key (or the pad's action); what it does
// goes to `out`.
bool take_key(const HostScreen& screen, const HostTargets& targets, int code, uint32_t at_ms,
              std::vector<HostEvent>* out) {
    const bool pad = is_pad_action(code);
    const bool waits_for_key = screen.waiting_for_key && *screen.waiting_for_key;
    if (code == kPadEscape) {
        if (targets.reads_escape || waits_for_key) pass_key(kKeyEscape, at_ms, out);
        return true;
    }
    if (targets.reads_every_key && !pad) return false;
    if (targets.targets.empty()) {
        // A message or a name waits for a key: the pad's press is Enter there.
        if (code == kPadPress) pass_key(kKeyEnter, at_ms, out);
        return pad;
    }
    if (!active) {
        at_x = screen.mouse_x ? *screen.mouse_x : 0;
        at_y = screen.mouse_y ? *screen.mouse_y : 0;
    }
    const HostTarget* current = active ? find(targets, focus) : nullptr;

    int dx, dy;
    if (direction_of(code, &dx, &dy)) {
        const HostTarget* next = nearest(targets, at_x, at_y, dx, dy, current ? current->name : "");
        if (!next && !current) next = closest(targets, at_x, at_y);
        if (next) move_to(*next, at_ms, out);
        return true;
    }
    if ((code == kKeyTab && takes_tab) || code == kKeyBackTab) {
        const int count = static_cast<int>(targets.targets.size());
        const int step = code == kKeyTab ? 1 : -1;
        const int from = current ? index_of(targets, current->name) : (step > 0 ? -1 : count);
        move_to(targets.targets[static_cast<size_t>((from + step + count) % count)], at_ms, out);
        return true;
    }
    const bool press =
        code == kPadPress || (code == kKeyEnter && !targets.reads_enter) || (code == ' ' && !targets.reads_space);
    if (!press || (!active && !pad)) return false;
    if (current) {
        click(*current, at_ms, out);
    } else if (const HostTarget* near = closest(targets, at_x, at_y)) {
        // The screen changed under the focus: the press finds the nearest first.
        move_to(*near, at_ms, out);
    }
    return true;
}

// The player's own mouse, unless it is only the window's echo of the
// pointer the keyboard placed.
bool hands_back(const HostEvent& event) {
    if (event.type == HostEventType::PointerMove) {
        for (int i = 0; echoes && i < kPlacesKept && i < places; ++i)
            if (std::abs(event.x - placed_x[i]) <= 1 && std::abs(event.y - placed_y[i]) <= 1) return false;
        return true;
    }
    return event.type == HostEventType::ButtonDown || event.type == HostEventType::ButtonUp;
}

}  // namespace

bool is_pad_action(int code) { return code >= kPadUp && code <= kPadEscape; }

int pad_stick_action(bool horizontal, int value, int* held) {
    constexpr int kPushed = 16384, kLetGo = 8192;
    const int way = value >= kPushed ? 1 : value <= -kPushed ? -1 : 0;
    if (way == 0) {
        if (value > -kLetGo && value < kLetGo) *held = 0;
        return 0;
    }
    if (*held == way) return 0;
    *held = way;
    if (horizontal) return way > 0 ? kPadRight : kPadLeft;
    return way > 0 ? kPadDown : kPadUp;
}

namespace {

// A key the pointer would take, were the screen waiting for a click.
bool pointer_key(int code) {
    int dx, dy;
    return direction_of(code, &dx, &dy) || code == kKeyTab || code == kKeyBackTab || code == kKeyEnter || code == ' ' ||
           is_pad_action(code);
}

// Passes events from the front of `in` to `out` until one must wait: a key
// of the pointer's that comes, the pointer in use, while the game is busy
// between two waits (a press's animation, a turn), with no targets for the
// moment. It waits for the game's next wait: a click's targets take it, and
// a message that waits for a key gets it.
void process(const HostScreen& screen, bool game_busy, std::deque<HostEvent>* in, std::vector<HostEvent>* out) {
    HostTargets targets;
    bool listed = false;
    while (!in->empty()) {
        const HostEvent event = in->front();
        if (event.type == HostEventType::Key && event.button == 0) {
            if (!listed && screen.targets) targets = screen.targets();
            listed = true;
            const bool waits_for_key = screen.waiting_for_key && *screen.waiting_for_key;
            if (game_busy && active && targets.targets.empty() && !waits_for_key && pointer_key(event.key)) return;
            in->pop_front();
            if (take_key(screen, targets, event.key, event.at_ms, out)) continue;
        } else {
            in->pop_front();
            if (active && hands_back(event)) {
                active = false;
                focus.clear();
                places = 0;
                changed = true;
            }
        }
        out->push_back(event);
    }
}

}  // namespace

void key_pointer_pass(const HostScreen& screen, std::vector<HostEvent>* events) {
    std::deque<HostEvent> in(events->begin(), events->end());
    std::vector<HostEvent> out;
    out.reserve(events->size() + 2);
    process(screen, false, &in, &out);
    events->swap(out);
}

size_t key_pointer_hand_over(const HostScreen& screen, HostWait wait, uint32_t now_ms, HostEvent* out, size_t count,
                             size_t max) {
    waiting.insert(waiting.end(), out, out + count);
    // The PC lets a poll wait only once the game has settled into a wait.
    const bool busy =
        !wait.may_wait || (wait.deadline_ms != kHostNoDeadline && static_cast<int32_t>(wait.deadline_ms - now_ms) <= 0);
    std::vector<HostEvent> passed;
    process(screen, busy, &waiting, &passed);
    surplus.insert(surplus.end(), passed.begin(), passed.end());
    size_t given = 0;
    while (given < max && !surplus.empty()) {
        out[given++] = surplus.front();
        surplus.pop_front();
    }
    return given;
}

bool key_pointer_holding() { return !waiting.empty() || !surplus.empty(); }

bool key_pointer_changed() {
    const bool was = changed;
    changed = false;
    return was;
}

void key_pointer_takes_tab(bool takes) { takes_tab = takes; }

void key_pointer_echoes(bool given) { echoes = given; }

KeyPointerFocus key_pointer_focus(const HostScreen& screen) {
    KeyPointerFocus result;
    if (!active || !screen.targets) return result;
    const HostTargets targets = screen.targets();
    if (const HostTarget* target = find(targets, focus)) {
        result.on = true;
        result.target = *target;
    }
    return result;
}

std::string key_pointer_json(const HostScreen& screen) {
    const KeyPointerFocus focused = key_pointer_focus(screen);
    if (!focused.on) return "null";
    const HostTarget& t = focused.target;
    std::string json = "{\"name\":\"" + t.name + "\",\"x\":" + std::to_string(t.x) + ",\"y\":" + std::to_string(t.y);
    json += ",\"box\":[" + std::to_string(t.x1) + "," + std::to_string(t.y1) + "," + std::to_string(t.x2) + "," +
            std::to_string(t.y2) + "]}";
    return json;
}

std::string state_with_focus(const HostScreen& screen, uint32_t time_ms) {
    std::string json = state_with_time(screen, time_ms);
    const size_t time = json.rfind("\"time_ms\"");
    if (time != std::string::npos) json.insert(time, "\"focus\":" + key_pointer_json(screen) + ",");
    return json;
}

void key_pointer_reset() {
    active = false;
    focus.clear();
    at_x = at_y = 0;
    takes_tab = true;
    echoes = true;
    surplus.clear();
    waiting.clear();
    changed = false;
    places = 0;
}
