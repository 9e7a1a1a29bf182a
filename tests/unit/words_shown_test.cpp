// words_shown_test.cpp: the texts the game draws, kept for a screen reader
// (platform/words_shown.h): in order, only the visible ones, the last 256.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "platform/words_shown.h"

namespace {

// The number the next text drawn gets.
uint32_t next() {
    const std::string json = words_shown_json(0xFFFFFFFFu);
    return static_cast<uint32_t>(std::stoul(json.substr(json.find(':') + 1)));
}

std::string expected(uint32_t next_number, const std::string& words) {
    return "{\"next\":" + std::to_string(next_number) + ",\"words\":[" + words + "]}";
}

class WordsShown : public ::testing::Test {
protected:
    void SetUp() override {
        int16_t driver = VGA, mode = VGAMED;
        initgraph(&driver, &mode, "");
    }
};

TEST_F(WordsShown, TheTextsDrawnSinceInOrderVisibleOnes) {
    const uint32_t from = next();
    setcolor(15);
    outtextxy(320, 309, "CORRECT !!");
    setcolor(0);  // an erasure draws in the background's colour
    outtextxy(320, 309, "CORRECT !!");
    setcolor(7);
    outtextxy(10, 10, "Say \"hi\"");
    outtextxy(10, 10, "");  // nothing drawn
    EXPECT_EQ(words_shown_json(from), expected(from + 2, "\"CORRECT !!\",\"Say \\\"hi\\\"\""));
    EXPECT_EQ(words_shown_json(from + 2), expected(from + 2, ""));
    // A number from the future (a game before): nothing, and the count now.
    EXPECT_EQ(words_shown_json(from + 100), expected(from + 2, ""));
}

// The last 256 are kept: of 256 drawn all come; of 257 the oldest is lost.
TEST_F(WordsShown, TheLast256AreKept) {
    for (const uint32_t drawn : {256u, 257u}) {
        const uint32_t from = next();
        std::string words;
        for (uint32_t i = 0; i < drawn; ++i) {
            words_shown_add(std::to_string(i).c_str());
            if (i + 256 < drawn) continue;
            words += (words.empty() ? "\"" : ",\"") + std::to_string(i) + "\"";
        }
        EXPECT_EQ(words_shown_json(from), expected(from + drawn, words)) << drawn;
    }
}

}  // namespace
