// startup_test.cpp: the order of start-up and what each failure leaves behind.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/screen.h"
#include "scores/hi_score.h"
#include "shell/game.h"
#include "support/test_host.h"
#include "ui/shared.h"

namespace {

TEST(Startup, NoMouseStopsBeforeBuffersAndBestTimes) {
    test_host_reset();
    test_host.mouse_buttons = 0;
    test_host_key('x');  // the key the message waits for
    std::memset(hi_score, 0, sizeof hi_score);
    EXPECT_THROW(Game_init(), TestHostExit);
    EXPECT_EQ(test_host.exit_status, 0);
    EXPECT_EQ(test_host.stdout_text, "I can't find your mouse - did you run your mouse driver?");
    EXPECT_EQ(Screenstore, nullptr);
    EXPECT_EQ(Scrnstr, nullptr);
    EXPECT_EQ(hi_score[0].time[0], 0) << "the best times were read";
}

}  // namespace
