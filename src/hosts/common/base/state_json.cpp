// state_json.cpp: the state with the game time.
#include "hosts/common/base/state_json.h"

// Cuts the game's JSON at its last closing brace and appends the time there, treating text without
// one as an empty object.
std::string state_with_time(const HostScreen& screen, uint32_t time_ms) {
    std::string json = screen.state_json ? screen.state_json() : "{}";
    size_t close = json.rfind('}');
    if (close == std::string::npos) {
        json = "{}";
        close = 1;
    }
    json.erase(close);
    // Only blanks and the opening brace left means no member precedes, so no comma.
    const bool empty = json.find_first_not_of(" \t\r\n{") == std::string::npos;
    json += (empty ? "" : ",") + std::string("\"time_ms\":") + std::to_string(time_ms) + "}";
    return json;
}
