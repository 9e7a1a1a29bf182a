// race.cpp: the hand-over, seen through the game's inspected deals.
#include "hosts/common/race.h"

#include <cstdlib>

#include "hosts/common/deal_title.h"
#include "platform/inspect.h"

namespace {

// Notices when the game deals the awaited puzzle, by comparing the inspected deal_count with the
// last one seen. race_watch has to come first: it takes the present count as the baseline, so
// earlier deals do not count. race_hand_over_now returns true once, at the first matching deal,
// and keeps its puzzle and code for the getters until race_watch resets them.
bool watching = false;
bool handed = false;
int wanted = 0;
std::string last_count = "0";
int game = 0;
std::string code;

// The latest deal, [puzzle, "CODE"]; a code is hexadecimal digits and dashes.
bool read_deal(int* puzzle, std::string* deal_code) {
    const std::string json = inspect_value("deal");
    const size_t quote = json.find('"');
    const size_t end = quote == std::string::npos ? quote : json.find('"', quote + 1);
    if (json.size() < 3 || json[0] != '[' || end == std::string::npos) return false;
    *puzzle = std::atoi(json.c_str() + 1);
    *deal_code = json.substr(quote + 1, end - quote - 1);
    return true;
}

}  // namespace

void race_watch(int puzzle) {
    watching = true;
    handed = false;
    wanted = puzzle;
    last_count = inspect_value("deal_count");
    game = 0;
    code.clear();
}

bool race_watching() { return watching && !handed; }

bool race_hand_over_now() {
    if (!race_watching()) return false;
    const std::string count = inspect_value("deal_count");
    if (count == last_count) return false;
    // Stored before the deal is examined, so a deal of another puzzle is passed over once and not
    // read again until the count changes.
    last_count = count;
    int puzzle = 0;
    std::string dealt;
    if (!read_deal(&puzzle, &dealt) || (wanted != 0 && puzzle != wanted)) return false;
    game = puzzle;
    code = dealt;
    handed = true;
    return true;
}

bool race_handed_over() { return handed; }
int race_game() { return game; }
const std::string& race_code() { return code; }

std::string race_missing() {
    return wanted == 0 ? "it played no puzzle" : std::string("it played no ") + puzzle_title(wanted);
}
