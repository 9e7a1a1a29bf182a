// web_day_page.cpp: what the page's "Today's deals" asks of the game beyond
// web_days.cpp: a date's results of a history, whether stored text is a
// history at all, a result written the moment it is known, and which date's
// deal a friend's answer is. Every date, seed and line of the history is
// read here, by the game's own rules, never by the page.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "daily/day.h"
#include "daily/history.h"
#include "hosts/common/race/day_deals.h"
#include "hosts/common/race/day_race.h"
#include "recordings/script.h"

namespace {

// A JSON string of text the game made: codes and dates have no quote, no
// backslash and no control character, and a message's are made spaces.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const bool plain = c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
        out += plain ? c : ' ';
    }
    return out + "\"";
}

}  // namespace

EM_JS(void, js_store_days, (), { Module.qbxHost.storeSaves(); });

extern "C" {

// "from 2000-01-01 to 2149-12-31", for the page's words.
EMSCRIPTEN_KEEPALIVE const char* web_day_range() {
    static std::string text;
    text = day_range_text();
    return text.c_str();
}

// A stored history read for DATE, as JSON: {"history":true,"results":[[1,112,"2A7F-3494-EDEE"],...]}, the
// date's results (puzzle, minutes x 100 + seconds or -1, deal). "history" is
// false for text that is no history: the game then starts it empty and keeps
// the old text aside at its next save. No text at all is an empty history.
EMSCRIPTEN_KEEPALIVE const char* web_history_day(const char* text, const char* date) {
    static std::string json;
    std::vector<DayResult> results;
    const std::string bytes = text ? text : "";
    const bool history = bytes.empty() || history_of_text(bytes, &results);
    int32_t day = -1;
    std::string error;
    if (!day_of_text(date ? date : "", &day, &error)) day = -1;
    json = std::string("{\"history\":") + (history ? "true" : "false") + ",\"results\":[";
    bool first = true;
    for (const DayResult& result : results) {
        if (result.day != day) continue;
        json += (first ? "[" : ",[") + std::to_string(result.puzzle) + "," + std::to_string(result.reading) + "," +
                quoted(result.deal) + "]";
        first = false;
    }
    json += "]}";
    return json.c_str();
}

// The day's deal played is over for the player (solved, or left unsolved at
// the menu): its result goes into the history now, not only at the farewell,
// and is stored, so a page closed next keeps it. Once, as at the farewell.
EMSCRIPTEN_KEEPALIVE void web_day_save() {
    if (!day_race_on()) return;
    day_race_save();
    js_store_days();
}

// A friend's recording as a day's answer: {"date":"2027-01-04","puzzle":1,"deal":"2A7F-3494-EDEE"} when its
// start is a date's and the deal it answers is that date's deal of its
// puzzle; {"why":"..."} otherwise. It deals into the game's globals: asked
// only of an instance that plays no game.
EMSCRIPTEN_KEEPALIVE const char* web_day_answer(const char* text) {
    static std::string json;
    Script script;
    std::string error;
    int32_t day = 0;
    if (!recording_of_text(text ? text : "", "link", &script, &error))
        json = "{\"why\":" + quoted(error) + "}";
    else if (script.start.answers_puzzle < 1 || script.start.answers_puzzle > 3)
        json = "{\"why\":\"it answers no deal\"}";
    else if (!day_of_start(script.start.start_seconds, &day))
        json = "{\"why\":\"it starts on no day's deal\"}";
    else if (day_deal_code(day, script.start.answers_puzzle) != script.start.answers_code)
        json = "{\"why\":\"its deal is not the day's deal of " + day_text(day) + "\"}";
    else
        json = "{\"date\":" + quoted(day_text(day)) + ",\"puzzle\":" + std::to_string(script.start.answers_puzzle) +
               ",\"deal\":" + quoted(script.start.answers_code) + "}";
    return json.c_str();
}

}  // extern "C"
