// words_shown.h: the texts the game draws on its graphics screen, in order,
// so a host can tell them in words (a page's screen reader) without reading
// pixels. Each text drawn gets the next number; the last few are kept.
#pragma once

#include <cstdint>
#include <string>

// A text drawn in a visible colour (colour 0 only ever erases).
void words_shown_add(const char* text);

// The texts drawn after number `since`, as {"next":N,"words":["...",...]}:
// N is what to ask from next time. Texts older than the kept few are lost.
std::string words_shown_json(uint32_t since);
