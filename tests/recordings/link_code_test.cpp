// link_code_test.cpp: the link's compact coding gives back the very text it
// was made of, within its bound, and a damaged coding is refused.
#include <gtest/gtest.h>

#include <string>

#include "recordings/link_code.h"

namespace {

// Decodes a coded recording for the tests, which compare the result with the text that went in or
// expect a refusal. A refusal comes back as a marker text, with the reason left in error, so one
// comparison covers both outcomes.
std::string back(const std::string& coded, size_t most, std::string* error) {
    std::string text;
    return recording_of_coded(coded, most, &text, error) ? text : "(refused)";
}

}  // namespace

TEST(LinkCode, EveryTextComesBackAsItWas) {
    const char* const texts[] = {
        "",
        "quibbex-recording 1\nstart 1994-03-05T10:20:30\ntable none\nsplash game\n",
        "wait 0\nmove 0 0\nmove 65535 65535\nmove 0 65535\nmove 65535 0\nwait 999999999\n",
        // Past the coding's numbers, or not as the recorder writes them: kept as text.
        "move 65536 0\nmove 0 65536\nwait 1000000000\nmove 01 2\nwait 007\nmove -1 5\nmove 1\nmove 1 2 3\n",
        "down left\nup left\ndown right\nup right\ndown middle\nup middle\ndown\nup\nclick 3 4\n",
        "key Enter\ntype \"caf\xC3\xA9\"\nclose\n\n# a kept comment\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_EQ(back(coded_recording(text), 1 << 20, &error), text) << error;
    }
}

TEST(LinkCode, ATextIsGivenUpToItsBoundAndNoFurther) {
    // The line is 13 + 8 = 21 bytes, so the doubled text is 42: a bound of 42 lets it through and
    // 41 refuses it. The message names the bound, not the text's length.
    const std::string line = "move 300 200\nwait 17\n";
    const std::string coded = coded_recording(line + line);
    std::string error;
    EXPECT_EQ(back(coded, 2 * line.size(), &error), line + line);
    EXPECT_EQ(back(coded, 2 * line.size() - 1, &error), "(refused)");
    EXPECT_EQ(error, "the link's recording is longer than 41 bytes");
}

TEST(LinkCode, ADamagedCodingIsRefused) {
    const std::string good = coded_recording("wait 5\nmove 3 4\nkey Enter\n");
    struct Case {
        const char* what;
        // A std::string with its length given, since some codings hold a zero byte that would end
        // a C string early.
        std::string coded;
    };
    // The first byte counts the lines, then comes a kind for each: 0 kept text, 1 wait, 2 move.
    // Numbers hold seven bits a byte, lowest first, and a set high bit means more follow, so 0x85
    // alone is cut short.
    const Case cases[] = {
        {"nothing", ""},
        {"more lines than bytes", std::string("\x05\x01", 2)},
        {"a line of no kind", std::string("\x01\x09", 2)},
        {"a wait cut short", std::string("\x01\x01\x85", 3)},
        {"a wait past the coding's", std::string("\x01\x01\x80\x94\xEB\xDC\x03", 7)},  // 1000000000
        {"a number of six bytes", std::string("\x01\x01\x80\x80\x80\x80\x80\x01", 8)},
        {"a move cut short", std::string("\x01\x02\x06", 3)},
        {"a move off the left", std::string("\x01\x02\x01\x00", 4)},           // x = -1
        {"a move off the right", std::string("\x01\x02\x80\x80\x08\x00", 6)},  // x = 65536
        {"a kept line cut short", std::string("\x01\x00key", 5)},
        {"bytes left over", good + "x"},
        {"a kept line left over", good + "key Enter\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(back(c.coded, 1 << 20, &error), "(refused)");
        EXPECT_EQ(error, "the link is damaged (its recording's coding is broken)");
    }
}

// The bytes the page's coding (web/link_code.js) makes of the same text.
TEST(LinkCode, TheBytesAreThePagesCodings) {
    // Moves are coded as the difference from where the last step would lead if repeated, with the
    // sign in the lowest bit. After (3, 4) the guess is (6, 8); (5, 4) differs by -1 and -4, coded
    // 1 and 7.
    EXPECT_EQ(coded_recording("wait 5\nmove 3 4\nmove 5 4\nkey Enter\n"),
              std::string("\x04\x01\x02\x02\x00\x05\x06\x08\x01\x07key Enter\n", 20));
}
