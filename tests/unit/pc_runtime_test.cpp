// pc_runtime_test.cpp: the random generator, number conversion and the
// random warm-up that start-up performs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/runtime.h"
#include "shell/game.h"
#include "support/test_host.h"
#include "ui/shared.h"

namespace {

TEST(Runtime, RandStaysInFifteenBitsAndRepeatsFromASeed) {
    srand16(1234);
    std::vector<int16_t> first;
    int16_t low = 32767, high = 0;
    for (int i = 0; i < 100000; ++i) {
        const int16_t r = rand16();
        low = std::min(low, r);
        high = std::max(high, r);
        if (i < 16) first.push_back(r);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 32767);
    srand16(1234);
    for (int16_t r : first) EXPECT_EQ(rand16(), r);
}

TEST(Runtime, ItoaAndLtoaWriteDecimalWithTheSign) {
    char text[40];
    EXPECT_STREQ(itoa(-42, text, 10), "-42");
    EXPECT_STREQ(itoa(0, text, 10), "0");
    EXPECT_STREQ(itoa(32767, text, 10), "32767");
    EXPECT_STREQ(ltoa(-2147483647L - 1, text, 10), "-2147483648");
    EXPECT_STREQ(itoa(255, text, 16), "ff");
}

// Start-up seeds from the calendar time, then draws until a running sum of
// 1 + r * 8 / 32768 reaches 300: replayed here by that rule, the first draw
// after start-up must be the one that follows exactly there.
TEST(Runtime, StartupWarmsTheGeneratorUpUntilTheSumReaches300) {
    for (int64_t calendar : {0LL, 1LL, 86399LL, 1700000000LL, 1799999999LL}) {
        SCOPED_TRACE("calendar " + std::to_string(calendar));
        test_host_reset();
        test_host.calendar_seconds = calendar;
        Game_init();
        const int16_t next = rand16();
        // Each start-up allocates the screen-save buffers anew.
        farfree(Screenstore);
        farfree(Scrnstr);
        Screenstore = Scrnstr = nullptr;

        srand16(static_cast<uint16_t>(calendar & 0xFFFF));
        int32_t sum = 0;
        int draws = 0;
        for (; sum < 300; ++draws) sum += 1 + static_cast<int32_t>(rand16()) * 8 / 32768;
        EXPECT_GE(draws, 38);
        EXPECT_LE(draws, 300);
        EXPECT_EQ(next, rand16()) << "the warm-up stopped elsewhere than after " << draws << " draws";
    }
}

}  // namespace
