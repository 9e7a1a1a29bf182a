// startup_test.cpp: the three start-up failures, and what each leaves behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/graphics.h"
#include "platform/graphics_test_hooks.h"
#include "platform/screen.h"
#include "scores/hi_score.h"
#include "shell/game.h"
#include "support/test_host.h"
#include "ui/buttons.h"
#include "ui/shared.h"

namespace {

// Runs Game_init on a simulated host and checks the globals it leaves behind. One test walks a
// table of broken hosts, where start-up must end in TestHostExit; the other refuses the VGA
// driver, and start-up must carry on. Host and globals are shared, so each run resets the host
// first.
struct Failure {
    const char* what;
    void (*arrange)();
    const char* message;
    bool buffers_tried;
};

// The lambdas capture nothing, so they convert to the plain function pointer in arrange.
const Failure kFailures[] = {
    {"no display", [] { test_host.display_ok = false; }, "Graphics problem...", false},
    {"no mouse", [] { test_host.mouse_buttons = 0; },
     "I can't find your mouse - did you run your mouse driver?", false},
    {"no memory", [] { test_host.memory_ok = false; }, "No enough memory to run application...", true},
};

TEST(Startup, EachFailurePrintsItsMessageWaitsForAKeyAndEndsWithStatusZero) {
    for (const Failure& failure : kFailures) {
        SCOPED_TRACE(failure.what);
        test_host_reset();
        failure.arrange();
        test_host_key('x');
        // Cleared before each run, so values left by an earlier start-up can't be mistaken for
        // this one's work in the checks below.
        Screenstore = Scrnstr = nullptr;
        std::memset(hi_score, 0, sizeof hi_score);
        std::memset(Button, 0, sizeof Button);

        EXPECT_THROW(Game_init(), TestHostExit);
        EXPECT_EQ(test_host.exit_status, 0);
        EXPECT_EQ(test_host.stdout_text, failure.message) << "exactly the message, no line end";
        EXPECT_TRUE(test_host.queued.empty()) << "the key was read";
        EXPECT_EQ(Screenstore, nullptr);
        EXPECT_EQ(int16_t{hi_score[0].time[0]}, 0) << "the best times are not read";
        EXPECT_EQ(Button[23][2], 0) << "the button table is not filled";
    }
}

// A PC whose VGA initialisation fails runs on the EGA driver, same mode.
TEST(Startup, WithoutVgaTheGameStartsOnTheEgaDriver) {
    test_host_reset();
    graphics_refuse_driver(VGA);
    Game_init();
    // Lifts the refusal, which would otherwise carry over into later tests in this process.
    graphics_refuse_driver(-1);
    EXPECT_EQ(graphics_driver_in_use(), EGA);
    EXPECT_TRUE(pc_screen.graphics_mode);
    EXPECT_NE(Screenstore, nullptr) << "start-up went on to the end";
    EXPECT_EQ(int16_t{hi_score[0].time[0]}, kEmptyTime);
}

}  // namespace
