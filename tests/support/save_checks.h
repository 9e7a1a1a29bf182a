// save_checks.h: what a QBX.SAV must hold after one game recorded a time in
// an empty table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/save_file.h"

// The file holds exactly one entry, `name` and `time` in place 1 of
// `column`: every other ranked name is empty, every other ranked time 9999,
// and the checksum counts them all.
inline void expect_only_entry(const std::string& sav, int column, const std::string& name, int16_t time) {
    SCOPED_TRACE("the only entry, in column " + std::to_string(column));
    ASSERT_EQ(sav.size(), kSavBytes);
    EXPECT_EQ(sav.substr(0, 4), std::string("Q&X\x02", 4));
    for (int place = 1; place <= 8; ++place)
        for (int c = 1; c <= 3; ++c) {
            const bool entry = place == 1 && c == column;
            EXPECT_EQ(sav_name(sav, place, c), entry ? name : "") << "place " << place << ", column " << c;
            EXPECT_EQ(sav_time(sav, place, c), entry ? time : 9999) << "place " << place << ", column " << c;
        }
    EXPECT_EQ(le32(sav, kSavChecksumAt), time + 23 * 9999);
}

// A new entry in place 1 of `column`, whatever its time.
inline void expect_first_place(const std::string& sav, int column, const std::string& name) {
    ASSERT_EQ(sav.size(), kSavBytes);
    EXPECT_EQ(sav_name(sav, 1, column), name);
    EXPECT_LT(sav_time(sav, 1, column), 9999);
}
