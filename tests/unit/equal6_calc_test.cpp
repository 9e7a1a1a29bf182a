// equal6_calc_test.cpp: the calculator's arithmetic in tenths, key by key.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "puzzles/equal6/calc.h"

namespace {

// Digits, "+ - x /" the operators, "=" and "<" the back-arrow, from a
// freshly opened calculator.
void press(const std::string& keys) {
    CalcState state;
    calc_reset(state);
    for (char key : keys) {
        switch (key) {
        case '+': calc_operator(0, state); break;
        case '-': calc_operator(1, state); break;
        case 'x': calc_operator(2, state); break;
        case '/': calc_operator(3, state); break;
        case '=': calc_equals(state); break;
        case '<': calc_back(); break;
        default: calc_digit(static_cast<int16_t>(key - '0'), state); break;
        }
    }
}

TEST(Equal6Calc, KeysGiveTheDocumentedValues) {
    struct Case {
        const char* keys;
        int32_t entry;  // tenths
    };
    const Case cases[] = {
        {"", 0},
        {"=", 0},
        {"5=", 50},
        {"10+4=", 140},
        {"10/4=", 25},
        {"1/3=", 3},           // truncated, not rounded
        {"2/3=", 6},
        {"10/4=x=", 62},       // 2.5 squared is 6.25
        {"2+3+4=", 70},        // the pending + is replaced, not applied
        {"2+3=", 50},
        {"2+3==", 100},
        {"2x3===", 240},
        {"7-2==", 0},
        {"12/4==", 40},
        {"12+3", 30},          // a digit after an operator starts a new number
        {"12+3=<", 10},        // 15.0 loses its tenths and its last digit
        {"12+3=<4", 40},       // and the next digit still starts anew
        {"123<", 120},
        {"0-1=", -10},
        {"0-1=/3=", -3},
        {"9999999", 99999990},
        {"99999999", 99999990},     // an eighth digit only after 1000000
        {"10000000", 100000000},
        {"100000000", 100000000},
        {"10000019", 10000010},
        {"9999999+9999999=", 0},    // above 10,000,000.0
        {"4000x3000=", 0},
        {"9999999+9999999=5=", 50}, // and the next = works from 0
        {"3000x3000=", 90000000},   // 9,000,000.0 is kept
    };
    for (const Case& c : cases) {
        press(c.keys);
        EXPECT_EQ(entry, c.entry) << c.keys;
    }
}

TEST(Equal6Calc, ResultFollowsSumsAndDifferencesButNotProducts) {
    const struct {
        const char* keys;
        int32_t result;  // tenths
        const char* why;
    } cases[] = {
        {"2+3=", 50, "a sum"},
        {"7-2=", 50, "a difference"},
        {"2x3=", 20, "a product leaves it at the first number"},
        {"12/4=", 120, "so does a quotient"},
        {"9999999+9999999=", 0, "a result too large clears both"},
    };
    for (const auto& c : cases) {
        press(c.keys);
        EXPECT_EQ(result, c.result) << c.keys << ": " << c.why;
    }
}

TEST(Equal6Calc, WhatWouldWrapOrDivideByZeroClearsInstead) {
    // In 32 bits these products wrap round to values below the limit.
    const char* const cleared[] = {
        "9999999x9999999=",
        "0-9999999=x9999999=",
        "5/0=",
        "0/0=",
    };
    for (const char* keys : cleared) {
        press(keys);
        EXPECT_EQ(entry, 0) << keys;
        EXPECT_EQ(result, 0) << keys;
    }

    // Sums have no lower bound until they leave 32 bits.
    CalcState state;
    calc_reset(state);
    calc_digit(0, state);
    for (int i = 0; i < 21; ++i) {
        calc_operator(1, state);
        for (int d = 0; d < 7; ++d) calc_digit(9, state);
        calc_equals(state);
    }
    EXPECT_EQ(entry, -21 * 99999990);
    calc_operator(1, state);
    for (int d = 0; d < 7; ++d) calc_digit(9, state);
    calc_equals(state);
    EXPECT_EQ(entry, 0) << "-2,199,999,780 tenths does not fit";
    EXPECT_EQ(result, 0);
}

}  // namespace
