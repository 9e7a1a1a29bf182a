// hi_score.h: the best-times table and its save file QBX.SAV.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ground/table_size.h"

inline constexpr int kPlaces = 10;      // 1..8 ranked, 9 and 10 spare
inline constexpr int kRankedPlaces = 8;
inline constexpr int kNameBytes = 13;
inline constexpr int16_t kEmptyTime = 9999;

#pragma pack(push, 1)
struct Place {
    char name[3][kNameBytes];  // Slide 5, Equal 6, Tri 7
    int16_t time[3];           // minutes x 100 + seconds, little-endian on disk
};
#pragma pack(pop)
static_assert(sizeof(Place) == 45);

extern Place hi_score[kPlaces];

int16_t Load();  // 0 when a valid file was read, else 1

// QBX.SAV: "Q&X", version 2, the table, the checksum of the 24 ranked times.
inline constexpr size_t kSaveFileBytes = kTableBytes;
// What keeps the bytes of a save file from loading, by the rule Load applies
// to the file; bytes after the checksum do not count.
enum SaveProblem : int16_t {
    kSaveLoads = 0,
    kSaveTooShort = 1,
    kSaveNotBestTimes = 2,
    kSaveOtherVersion = 3,
    kSaveWrongChecksum = 4,
};
int16_t save_file_problem(const unsigned char* bytes, size_t size);
void Save();
// A time just put in place `place` (1..8) of column `column` (0..2), with
// its name: every save until one is kept ranks it into the table on disk.
// Returns the number new_time_place knows it by.
int note_new_time(int column, int16_t place);
// The place that time holds in the table: where the save that kept it left
// it, or, until one is kept, where the table shown has it; 0 when times
// saved meanwhile pushed it out.
int16_t new_time_place(int time);
// How many of this run's times a save found pushed out of the table by
// better times another copy of the game saved meanwhile.
int times_pushed_out();
// Before a new time is ranked: the table as it is on disk now, when it loads,
// with this run's unsaved times ranked into it, becomes the table shown, so
// the place the name entry shows is the place a save keeps. A table that is
// not there, does not load or is held leaves the table as it is.
void take_table_on_disk();
// As the game ends (its farewell, or a closed window): when the last save
// found QBX.SAV held by another program, once more.
void save_if_held();
// Makes room for `score` in column `column` of `table`, moving the entries
// it beats one place down, and returns its place (1..8), or 0 when it is not
// better than the eighth. Equal times rank below the stored one.
int16_t make_room(Place* table, int column, int16_t score);
void reset_empty_table();  // places 1 to 8 empty, 9 and 10 untouched
