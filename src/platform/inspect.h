// inspect.h: lets the game name its globals, so a host can write them out
// (the headless runner's state dump, the page's for its tests). Nothing here
// changes how the game runs, and no host decides anything from it: what
// happens in the game reaches a host as a notice (host_notice, host.h).
#pragma once

#include <cstdint>
#include <string>

using InspectWriter = std::string (*)();  // returns one JSON value

void inspect_register(const char* name, InspectWriter writer);
std::string inspect_json();  // {"name": value, ...} in registration order
std::string inspect_value(const char* name);  // one of them, or "" when none has the name

std::string json_string(const char* text);  // latin-1/cp437 bytes as \u escapes
std::string json_ints(const int16_t* values, int count);

// Registers at static initialisation: INSPECT("Game", [] { return std::to_string(Game); });
#define INSPECT_CAT2(a, b) a##b
#define INSPECT_CAT(a, b) INSPECT_CAT2(a, b)
#define INSPECT(name, writer) \
    static const bool INSPECT_CAT(inspect_registered_, __LINE__) = (inspect_register(name, writer), true)
