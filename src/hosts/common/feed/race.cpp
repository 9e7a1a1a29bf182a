// race.cpp: the hand-over, at the game's notice of the deal raced.
#include "hosts/common/feed/race.h"

#include "hosts/common/names/deal_title.h"

namespace {

bool watching = false;
bool dealt = false;  // the deal raced is dealt; the hand-over is at the next poll
bool handed = false;
int wanted = 0;
int game = 0;
std::string code;

}  // namespace

void race_watch(int puzzle) {
    watching = true;
    handed = false;
    dealt = false;
    wanted = puzzle;
    game = 0;
    code.clear();
}

bool race_watching() { return watching && !handed; }

void race_notice(const HostNotice& notice) {
    if (!race_watching() || dealt || notice.kind != HostNoticeKind::DealDealt) return;
    if (wanted != 0 && notice.puzzle != wanted) return;
    dealt = true;
    game = notice.puzzle;
    code = notice.code;
}

bool race_hand_over_now() {
    if (!race_watching() || !dealt) return false;
    handed = true;
    return true;
}

bool race_handed_over() { return handed; }
int race_game() { return game; }
const std::string& race_code() { return code; }

std::string race_missing() {
    return wanted == 0 ? "it played no puzzle" : std::string("it played no ") + puzzle_title(wanted);
}
