// deal.cpp: naming each board as it is dealt. The host is told of each deal
// as it comes (host_notice); the state dump holds how many deals there were
// ("deal_count"), the latest ("deal") and the first hundred in order
// ("deals"), each as [puzzle, "CODE"].
#include "puzzles/deal.h"

#include <cstdio>
#include <vector>

#include "platform/host.h"
#include "platform/inspect.h"
#include "puzzles/puzzles.h"
#include "puzzles/sha256.h"

namespace {

struct Deal {
    int16_t game;
    char code[15];
};
constexpr int kDealsKept = 100;
Deal deals[kDealsKept];
long deal_count = 0;
Deal latest{0, ""};

void put(std::string* bytes, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) *bytes += static_cast<char>(bits >> (8 * i));
}

std::string board_bytes(int16_t game) {
    std::string bytes(1, static_cast<char>(game));
    std::vector<int32_t> numbers;
    if (const Puzzle* puzzle = puzzle_of_game(game)) puzzle->board(&numbers);
    for (const int32_t number : numbers) put(&bytes, number);
    return bytes;
}

std::string deal_json(const Deal& deal) {
    return "[" + std::to_string(deal.game) + "," + json_string(deal.code) + "]";
}

std::string deals_json() {
    std::string json = "[";
    for (long i = 0; i < deal_count && i < kDealsKept; ++i) json += (i ? "," : "") + deal_json(deals[i]);
    return json + "]";
}

}  // namespace

std::string deal_code_of(int16_t game) {
    const auto digest = sha256(board_bytes(game));
    char code[15];
    std::snprintf(code, sizeof code, "%02X%02X-%02X%02X-%02X%02X", digest[0], digest[1], digest[2], digest[3],
                  digest[4], digest[5]);
    return code;
}

void deal_ready(int16_t game) {
    latest.game = game;
    std::snprintf(latest.code, sizeof latest.code, "%s", deal_code_of(game).c_str());
    if (deal_count < kDealsKept) deals[deal_count] = latest;
    ++deal_count;
    host_notice({HostNoticeKind::DealDealt, game, latest.code});
}

const char* deal_code() { return latest.code; }

INSPECT("deal_count", [] { return std::to_string(deal_count); });
INSPECT("deal", [] { return deal_json(latest); });
INSPECT("deals", deals_json);
