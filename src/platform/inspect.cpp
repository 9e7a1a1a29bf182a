// inspect.cpp: the registry of the game's named globals.
#include "inspect.h"

#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace {
// The vector lives inside the function, so the first call builds it. INSPECT registrations run
// during static initialisation, in no fixed order between source files, and each must find it
// ready.
std::vector<std::pair<const char*, InspectWriter>>& registry() {
    static std::vector<std::pair<const char*, InspectWriter>> entries;
    return entries;
}
}  // namespace

void inspect_register(const char* name, InspectWriter writer) { registry().emplace_back(name, writer); }

std::string inspect_json() {
    std::string json = "{";
    for (const auto& [name, writer] : registry()) {
        // A size above 1 means an entry already follows the opening brace, so the first one gets
        // no comma.
        if (json.size() > 1) json += ",";
        json += json_string(name) + ":" + writer();
    }
    return json + "}";
}

// The first registration of a name wins here, while inspect_json writes duplicates too. The name
// must not be null.
std::string inspect_value(const char* name) {
    for (const auto& [registered, writer] : registry())
        if (std::string_view(registered) == name) return writer();
    return "";
}

std::string json_string(const char* text) {
    std::string out = "\"";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p == '"' || *p == '\\') {
            out += '\\';
            out += static_cast<char>(*p);
        } else if (*p < 32 || *p > 126) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", *p);
            out += escape;
        } else {
            out += static_cast<char>(*p);
        }
    }
    return out + "\"";
}

std::string json_ints(const int16_t* values, int count) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i) out += ",";
        out += std::to_string(values[i]);
    }
    return out + "]";
}
