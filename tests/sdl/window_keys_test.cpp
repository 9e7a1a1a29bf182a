// window_keys_test.cpp: keys through the real window, as the game receives
// them (read back from the session's recording): the keypad means one thing
// at a time, and F12 takes a screenshot that the game never sees.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "xsession.h"

namespace {

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The recording's key lines, in order.
std::vector<std::string> recorded_keys(const std::string& recording) {
    std::vector<std::string> keys;
    const std::string script = read_text_file(recording);
    for (size_t at = script.find("\nkey "); at != std::string::npos; at = script.find("\nkey ", at + 1))
        keys.push_back(script.substr(at + 5, script.find('\n', at + 1) - at - 5));
    return keys;
}

TEST(WindowKeys, KeypadDigitsAreDigitsWithNumLockAndCursorKeysWithout) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    Game game(GameRun{{"--window", "1280x960", "--record", recording}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    // Sent to the window with the modifiers each key needs: Num Lock off for
    // the cursor keys, then on for the digits (and it stays on).
    const std::string window = std::to_string(game.window());
    for (const char* k : {"KP_Down", "KP_Delete", "KP_End", "KP_2", "KP_Decimal", "KP_1"}) {
        ASSERT_TRUE(game.xdotool("key --window " + window + " " + k));
        pause_ms(30);
    }
    pause_ms(300);
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);

    const std::vector<std::string> keys = recorded_keys(recording);
    EXPECT_EQ(keys, (std::vector<std::string>{"Down", "Delete", "End", "'2'", "'.'", "'1'"}))
        << read_text_file(recording);
}

TEST(WindowKeys, F12WritesAScreenshotAndTheGameNeverSeesIt) {
    const TempDir recording_folder = test_folder();
    const std::string recording = recording_folder.str() + "/session.qbx";
    Game game(GameRun{{"--window", "1280x960", "--record", recording}});
    ASSERT_TRUE(game.wait_ready()) << game.err();
    EXPECT_NE(game.print_screen("F12"), "") << game.err();
    game.close_window();
    ASSERT_EQ(game.wait_exit(), 0);
    EXPECT_EQ(recorded_keys(recording), std::vector<std::string>{});
}

}  // namespace
