// race_farewell.cpp: what the farewell says after a race.
#include "hosts/common/race/race_farewell.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "hosts/common/feed/race.h"
#include "hosts/common/names/deal_title.h"
#include "platform/inspect.h"
#include "shell/game.h"

namespace {

const char* again_words = "";
bool theirs_known = false;
std::string their_name;
long their_reading = -1;

struct SolveRead {
    long reading = -1, place = 0;
    std::string name, deal;
};

// The recording's solves, read to its end before the race (the desktop's
// way): the farewell takes the raced deal's from them.
bool theirs_read = false;
std::string theirs_solved;

// The game's "solved": [[puzzle,reading,place,"name","deal",shown],...]; the
// name's quotes and backslashes come escaped.
std::vector<SolveRead> solves_of(const std::string& json) {
    std::vector<SolveRead> solves;
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    int depth = 0;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (quoted) {
            if (c == '\\' && i + 1 < json.size())
                field += json[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            ++depth;
        } else if (c == ',' && depth == 2) {
            fields.push_back(field);
            field.clear();
        } else if (c == ']') {
            if (depth-- == 2) {
                fields.push_back(field);
                if (fields.size() >= 5)
                    solves.push_back(
                        {std::atol(fields[1].c_str()), std::atol(fields[2].c_str()), fields[3], fields[4]});
                fields.clear();
            }
            field.clear();
        } else if (depth == 2) {
            field += c;
        }
    }
    return solves;
}

// Their solve of the deal raced, named as the table kept it (no name for a
// time that took no place).
void take_theirs_read() {
    if (!theirs_read || theirs_known) return;
    theirs_known = true;
    for (const SolveRead& solve : solves_of(theirs_solved)) {
        if (solve.deal != race_code()) continue;
        their_reading = solve.reading;
        if (solve.place >= 1 && solve.place <= 8) their_name = solve.name;
        return;
    }
}

std::string clock_text(long reading) {
    if (reading < 0) return "not solved";
    char text[24];
    std::snprintf(text, sizeof text, "%02ld:%02ld", reading / 100, reading % 100);
    return text;
}

// The farewell's middle dot is code page 437's.
const char kDot[] = " \xFA ";

FarewellNote race_note() {
    if (!race_handed_over()) return {};
    take_theirs_read();
    const std::string deal = deal_title(race_game(), race_code());
    const std::string whose = theirs_known && !their_name.empty() ? their_name + "'s" : "a recording's";
    FarewellNote note;
    note.line = "This game was a race on " + whose + " deal: " + deal + ".";
    note.results = "You: " + race_result_mine();
    if (theirs_known)
        note.results += kDot + (their_name.empty() ? "They" : their_name) + ": " + clock_text(their_reading);
    note.place[0] = "a race's time goes into its answer,";
    note.place[1] = "not into your own best times";
    note.place[2] = again_words;
    return note;
}

}  // namespace

void race_farewell_start(const char* again) {
    again_words = again;
    set_farewell_note(race_note);
}

void race_farewell_theirs(const std::string& name, long reading) {
    theirs_known = true;
    their_name = name;
    their_reading = reading;
}

void race_farewell_theirs_of(const std::string& solved) {
    theirs_read = true;
    theirs_solved = solved;
}

std::string race_result_mine() { return clock_text(race_reading_mine()); }

long race_reading_mine() {
    // The deal is first dealt at the hand-over: its solve is the racer's.
    for (const SolveRead& solve : solves_of(inspect_value("solved")))
        if (solve.deal == race_code()) return solve.reading;
    return -1;
}
