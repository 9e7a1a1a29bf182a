// draw_feed.cpp: the played-back draws.
#include "draw_feed.h"

#include <utility>

namespace {
// One feed serves the whole program: a new start drops any draws left over and sets both the count
// and the overrun back.
std::vector<int16_t> feed;
size_t used = 0;
bool overrun = false;
}  // namespace

void draw_feed_start(std::vector<int16_t> draws) {
    feed = std::move(draws);
    used = 0;
    overrun = false;
}

int16_t draw_feed_next() {
    if (used < feed.size()) return feed[used++];
    overrun = true;
    return 0;
}

size_t draw_feed_used() { return used; }
bool draw_feed_overrun() { return overrun; }
