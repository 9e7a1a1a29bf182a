// record.cpp: writing the session as a script for quibbex-script.
#include "hosts/common/record.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "files/open_file.h"
#include "hosts/common/game_clock.h"
#include "hosts/common/key_names.h"
#include "hosts/common/local_time.h"

namespace {

std::FILE* file = nullptr;
uint32_t written_to = 0;   // the script's clock after what is written so far

const char* button_name(int button) { return button == 1 ? "right" : button == 2 ? "middle" : "left"; }

void wait_until(uint32_t game_ms) {
    if (game_ms > written_to) std::fprintf(file, "wait %u\n", game_ms - written_to);
    written_to = std::max(written_to, game_ms);
}

}  // namespace

std::string script_line(const HostEvent& event) {
    switch (event.type) {
    case HostEventType::PointerMove:
        // The driver keeps the pointer on the screen, so the runner gets the same place.
        return "move " + std::to_string(std::clamp(event.x, 0, kScreenWidth - 1)) + " " +
               std::to_string(std::clamp(event.y, 0, kScreenHeight - 1));
    case HostEventType::ButtonDown: return std::string("down ") + button_name(event.button);
    case HostEventType::ButtonUp: return std::string("up ") + button_name(event.button);
    case HostEventType::Key:
        if (const char* name = key_name_of_code(event.key)) return std::string("key ") + name;
        if (event.key > 32 && event.key < 127 && event.key != '\'' && event.key != '\\')
            return std::string("key '") + static_cast<char>(event.key) + "'";
        if (event.key == ' ') return "key ' '";
        return "key " + std::to_string(event.key);
    case HostEventType::Close: return "close";
    }
    return "";
}

std::string script_time(int64_t start_seconds) {
    const std::time_t t = static_cast<std::time_t>(start_seconds);
    std::tm utc{};
    utc_time_of(t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
}

bool record_open(const std::string& path, std::string* error) {
    file = open_to_write(path);
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    const std::string when = script_time(game_start_seconds());
    std::fprintf(file,
                 "# A session of Quibbex II, recorded by quibbex --record.\n"
                 "# --time %s\n"
                 "# Replay it with: quibbex-script --time %s --dir DIR THIS-FILE\n"
                 "# where DIR holds the QBX.SAV and VORTELAN.PCX that the game started with.\n",
                 when.c_str(), when.c_str());
    std::fflush(file);
    written_to = 0;
    return true;
}

// Each event at the game time it arrived, so the replay decides on the same
// times as the game did (a click during a pause is as old there as here).
void record_events(const HostEvent* events, size_t count) {
    if (!file || count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        wait_until(events[i].at_ms);
        std::fprintf(file, "%s\n", script_line(events[i]).c_str());
    }
    std::fflush(file);
}

void record_finish(uint32_t game_ms) {
    if (!file) return;
    wait_until(game_ms);
    std::fprintf(file, "# The session ended at %u ms of game time%s.\n", game_ms,
                 game_ms >= 3600000 ? "; replay it with --limit past that" : "");
    std::fclose(file);
    file = nullptr;
}
