// deal_test.cpp: a deal's code is the first 48 bits of SHA-256 over the board
// as deal.h lays it out; the expected codes were worked out apart from the
// game, from that layout alone.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "puzzles/deal.h"
#include "puzzles/equal6/grid.h"
#include "puzzles/sha256.h"
#include "puzzles/slide5/board.h"
#include "puzzles/tri7/board.h"

namespace {

std::string hex(const std::array<uint8_t, 32>& digest) {
    std::string out;
    char two[3];
    for (const uint8_t b : digest) {
        std::snprintf(two, sizeof two, "%02x", b);
        out += two;
    }
    return out;
}

TEST(Deal, Sha256GivesTheStandardsDigests) {
    EXPECT_EQ(hex(sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Past one block, and a length that needs a block of its own for the padding.
    EXPECT_EQ(hex(sha256(std::string(1000, 'a'))), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    EXPECT_EQ(hex(sha256(std::string(56, 'a'))), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
}

TEST(Deal, EachPuzzlesBoardGivesTheCodeOfItsLayout) {
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 5; ++r) {
            N[c][r] = static_cast<int16_t>(5 * c + r - 3);  // negative numbers too
            S[c][r] = static_cast<int16_t>(24 - (5 * c + r));
        }
    }
    for (int i = 0; i < 12; ++i) OPERAND[i] = i % 3;
    for (int k = 0; k < 9; ++k) EQUISTORE[k] = 3 * k;
    for (int t = 0; t < kTriCount; ++t) {
        for (int s = 0; s < 3; ++s) TRI[t].corner[s] = static_cast<int16_t>(1 + (t + s) % 6);
        TRI[t].turns = static_cast<int16_t>(t % 3);
    }
    EXPECT_EQ(deal_code_of(1), "83B0-AA8D-8365");
    EXPECT_EQ(deal_code_of(2), "67F3-27EE-66FC");
    EXPECT_EQ(deal_code_of(3), "B5F3-7327-128D");

    // One number of the hidden part moved is another deal.
    S[4][4] = static_cast<int16_t>(S[4][4] + 1);
    EXPECT_NE(deal_code_of(1), "83B0-AA8D-8365");
    deal_ready(3);
    EXPECT_STREQ(deal_code(), "B5F3-7327-128D");
}

}  // namespace
