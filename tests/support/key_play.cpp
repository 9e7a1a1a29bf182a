// key_play.cpp: a press is a fixed stretch of time whichever hand makes it,
// so the keys' and the mouse's games run in step.
#include "support/key_play.h"

namespace {

// Up to this many targets a screen (Tri 7 has 52), and time for the Tabs of
// half of them before a press.
constexpr int kMostTargets = 64;
constexpr int kTabMs = 10;
constexpr int kTravelMs = 400;
// After the press: the button held as the runner's click holds it, then the
// press animation's time.
constexpr int kHoldMs = 50;
constexpr int kSettleMs = 250;

}  // namespace

std::vector<KeyTarget> tab_round(const std::string& script, const std::vector<std::string>& options) {
    std::string probe = script;
    for (int i = 0; i < kMostTargets + 1; ++i)
        probe += "key Tab\nwait " + std::to_string(kTabMs) + "\ndump tab" + std::to_string(i) + ".json\n";
    const ScriptResult r = run_script(ScriptRun{probe, options});
    // A round starts after the focus when it is on this screen, at the
    // first target otherwise; it ends where it started.
    std::vector<KeyTarget> seen;
    for (int i = 0; i < kMostTargets + 1; ++i) {
        const nlohmann::json focus = r.json("tab" + std::to_string(i) + ".json")["focus"];
        if (focus.is_null()) return {};
        const KeyTarget t{focus["name"].get<std::string>(), focus["x"].get<int>(), focus["y"].get<int>()};
        if (!seen.empty() && t.name == seen.front().name) break;
        seen.push_back(t);
    }
    return seen;
}

std::string slide5_arrow_name(int arrow) {
    const int block = (arrow - 30) / 5, line = (arrow - 30) % 5 + 1;
    const char* const ends[] = {" left", " right", " up", " down"};
    return std::string(block < 2 ? "slide5 row " : "slide5 column ") + std::to_string(line) + ends[block];
}

void KeyPlay::screen() {
    order_ = tab_round(keys_, options_);
    if (order_.empty()) return;
    bool kept = false;
    for (const KeyTarget& t : order_) kept = kept || t.name == focus_;
    if (!kept) focus_.clear();
    if (!focus_.empty()) {
        // The round started after the focus and ended on it: the focus first.
        order_.insert(order_.begin(), order_.back());
        order_.pop_back();
    }
}

bool KeyPlay::press(const std::string& name) {
    const int count = static_cast<int>(order_.size());
    int to = -1, from = -1;
    for (int i = 0; i < count; ++i) {
        if (order_[i].name == name) to = i;
        if (order_[i].name == focus_) from = i;
    }
    if (to < 0) return false;
    // From no focus, Tab goes to the first and Shift+Tab to the last.
    const int forward = from < 0 ? to + 1 : (to - from + count) % count;
    const int backward = from < 0 ? count - to : (from - to + count) % count;
    const bool ahead = forward <= backward;
    const int tabs = ahead ? forward : backward;
    const std::string tab = ahead ? "key Tab\nwait 10\n" : "key 271\nwait 10\n";  // 271: Shift+Tab
    for (int i = 0; i < tabs; ++i) keys_ += tab;
    keys_ += "wait " + std::to_string(kTravelMs - kTabMs * tabs) + "\nkey Enter\n";
    keys_ += "wait " + std::to_string(kHoldMs + kSettleMs) + "\n";
    mouse_ += "move " + std::to_string(order_[to].x) + " " + std::to_string(order_[to].y) + "\n";
    mouse_ += "wait " + std::to_string(kTravelMs) + "\ndown\nwait " + std::to_string(kHoldMs) + "\nup\nwait " +
              std::to_string(kSettleMs) + "\n";
    focus_ = name;
    return true;
}

void KeyPlay::key(const std::string& key) {
    keys_ += "key " + key + "\n";
    mouse_ += "key " + key + "\n";
}

void KeyPlay::type(const std::string& text) {
    keys_ += "type \"" + text + "\"\n";
    mouse_ += "type \"" + text + "\"\n";
}

void KeyPlay::wait(int ms) {
    keys_ += "wait " + std::to_string(ms) + "\n";
    mouse_ += "wait " + std::to_string(ms) + "\n";
}

nlohmann::json KeyPlay::dump() const { return run_script(ScriptRun{keys_, options_}).dump; }
