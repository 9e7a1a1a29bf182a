// draw_feed.h: a random generator for the puzzle models' seams that plays
// back a fixed list of draws, so a test knows the board that will be dealt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

void draw_feed_start(std::vector<int16_t> draws);
int16_t draw_feed_next();  // the next draw; past the end 0, and an overrun
size_t draw_feed_used();
bool draw_feed_overrun();
