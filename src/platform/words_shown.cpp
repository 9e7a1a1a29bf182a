// words_shown.cpp: a ring of the last texts drawn. A screen of the game
// draws far fewer than it keeps (the menu with its best-times table, some
// sixty, is the most).
#include "words_shown.h"

#include "inspect.h"

namespace {

constexpr uint32_t kKept = 256;
std::string kept[kKept];
uint32_t drawn = 0;  // texts drawn since the start

}  // namespace

void words_shown_add(const char* text) {
    kept[drawn % kKept] = text;
    ++drawn;
}

std::string words_shown_json(uint32_t since) {
    uint32_t from = since > drawn ? drawn : since;
    if (drawn - from > kKept) from = drawn - kKept;
    std::string json = "{\"next\":" + std::to_string(drawn) + ",\"words\":[";
    for (uint32_t i = from; i < drawn; ++i) {
        if (i > from) json += ",";
        json += json_string(kept[i % kKept].c_str());
    }
    return json + "]}";
}
