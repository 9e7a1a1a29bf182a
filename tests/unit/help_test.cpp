// help_test.cpp: how a help page waits and what it leaves for its caller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/conio.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "shell/game.h"
#include "shell/help_pages.h"
#include "support/test_host.h"
#include "ui/mouse.h"
#include "ui/shared.h"

namespace {

// Gives each test a fresh screen, a mouse called with cleared registers and no waiting keys, so
// that a key left by one test cannot close a page in the next.
class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_graphics();
        m_inregs = {};
        mouse_interrupt(&m_inregs, &m_outregs);
        while (kbhit()) getkey();
        // Allocated by the first test that finds it null and kept for the others; the fixture does
        // not free it.
        if (Screenstore == nullptr) Screenstore = static_cast<unsigned char*>(std::malloc(kScreenstoreBytes));
    }
};

TEST_F(HelpPages, KeyThatClosesAPageStaysWaitingAndEarlierKeysAreDropped) {
    for (int16_t page : {5, 6, 7}) {
        SCOPED_TRACE("page " + std::to_string(page));
        test_host_key('a');
        kbhit();  // typed before the page opened
        // Set only after 'a' has been polled for, so that 'b' alone is due 500 ms later.
        test_host.queued_from_ms = test_host.now_ms + 500;
        test_host_key('b');
        Help(page);
        // Had 'a' closed the page, Help would have returned before this time.
        EXPECT_GE(test_host.now_ms, test_host.queued_from_ms);
        ASSERT_TRUE(kbhit());
        EXPECT_EQ(getkey(), 'b');
        // Nothing follows 'b', so 'a' was thrown away and not merely passed over.
        EXPECT_FALSE(kbhit());
    }
}

TEST_F(HelpPages, GeneralPageSecondScreenWaitsForTheReleaseFirst) {
    test_host_button(0, true);  // one press, held: it ends the first screen only
    m_keyprs(0);
    // The release and 'k' are both held back 2000 ms. A second screen that took the button still
    // held for a new press would end before then.
    test_host.queued_from_ms = test_host.now_ms + 2000;
    test_host_button(0, false);
    test_host_key('k');
    Help(0);
    EXPECT_GE(test_host.now_ms, test_host.queued_from_ms);
    EXPECT_EQ(getkey(), 'k');
}

// The key that ends the first screen is dropped: the second waits for another.
TEST_F(HelpPages, GeneralPageSecondScreenWaitsPastTheKeyThatEndedTheFirst) {
    const uint32_t start = test_host.now_ms;
    test_host_key_at('a', start + 500);
    test_host_key_at('b', start + 3000);
    Help(0);
    // If 'a' had ended both screens, the clock would stand near 500 ms after the start, well short
    // of 3000.
    EXPECT_GE(test_host.now_ms, start + 3000) << "the first screen's key ended the second as well";
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getkey(), 'b');
    EXPECT_FALSE(kbhit());
}

TEST_F(HelpPages, PagesWithoutTextOpenAndCloseAtOnce) {
    for (int16_t page : {1, 4, 8, -1, 99}) {
        const int polls = test_host.polls;
        Help(page);
        // An unchanged poll count shows that Help never asked for input; -1 and 99 try numbers
        // outside the range of the pages.
        EXPECT_EQ(test_host.polls, polls) << "page " << page << " waited";
    }
}

TEST_F(HelpPages, EveryLineEndsInsideThePanel) {
    for (int16_t page : {0, 5, 6, 7}) {
        const HelpText text = help_page_text(page);
        // Without this an empty page would pass, as the loop below would check nothing; the fixed
        // count of 9 does the same for the second screen.
        ASSERT_GT(text.count, 0);
        for (int i = 0; i < text.count; ++i)
            EXPECT_LE(std::strlen(text.lines[i].text), 48u) << "page " << page << ": " << text.lines[i].text;
    }
    // Page 0 has a second screen whose lines are fetched by a call of their own, so the loop over
    // the pages does not reach them.
    const HelpText second = help_second_screen_text();
    EXPECT_EQ(second.count, 9);
    for (int i = 0; i < second.count; ++i) EXPECT_LE(std::strlen(second.lines[i].text), 48u);
}

}  // namespace
