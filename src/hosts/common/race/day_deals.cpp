// day_deals.cpp: the day's deals as the game deals them: the one host file
// that asks the game for a deal without playing it (docs/HACKING.md).
#include "hosts/common/race/day_deals.h"

#include "daily/day.h"
#include "daily/day_recording.h"
#include "shell/first_deal.h"

std::string day_recording_of(int32_t day, int game) {
    int x = 0, y = 0;
    if (!menu_button_middle(static_cast<int16_t>(game), &x, &y)) return "";
    return day_recording(day, x, y);
}

std::string day_deal_code(int32_t day, int game) { return first_deal_code(static_cast<int16_t>(game), day_seed(day)); }
