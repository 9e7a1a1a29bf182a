// hi_score_fuzz.cpp: any bytes as QBX.SAV. Load accepts exactly the files
// the format's rules accept (458 bytes or more, "Q&X", version 2, the sum of
// the 24 ranked times); every ranked name ends inside its 13-byte field; the
// table holds the file's bytes with only unterminated names cut; and a save
// of what was loaded loads back equal.
#include <cstdint>
#include <cstring>

#include "scores/hi_score.h"
#include "fuzz_folder.h"

namespace {

constexpr size_t kFileBytes = 458;
constexpr size_t kTable = 4;

int32_t le(const uint8_t* at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return bytes == 2 ? static_cast<int16_t>(value) : static_cast<int32_t>(value);
}

bool valid_by_the_rules(const uint8_t* data, size_t size) {
    if (size < kFileBytes || std::memcmp(data, "Q&X\2", 4) != 0) return false;
    int32_t sum = 0;
    for (int place = 0; place < kRankedPlaces; ++place)
        for (int column = 0; column < 3; ++column) sum += le(data + kTable + 45 * place + 39 + 2 * column, 2);
    return sum == le(data + 454, 4);
}

// The table as Load must leave it from a file with the whole image: the
// bytes as they are, an unterminated ranked name cut at 12 characters.
void expected_table(const uint8_t* data, unsigned char* table) {
    std::memcpy(table, data + kTable, sizeof hi_score);
    for (int place = 0; place < kRankedPlaces; ++place)
        for (int column = 0; column < 3; ++column) {
            unsigned char* name = table + 45 * place + 13 * column;
            if (std::memchr(name, 0, kNameBytes) == nullptr) name[kNameBytes - 1] = 0;
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_fuzz_folder("hi-score");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write_whole_file("QBX.SAV", data, size);
    std::memset(hi_score, 0, sizeof hi_score);
    const int16_t result = Load();
    if ((result == 0) != valid_by_the_rules(data, size)) rule_broken("Load accepts what the rules reject, or the reverse");

    for (int place = 0; place < kRankedPlaces; ++place)
        for (const auto& name : hi_score[place].name)
            if (std::memchr(name, 0, kNameBytes) == nullptr) rule_broken("a ranked name runs past its field");
    if (size >= kTable + sizeof hi_score && std::memcmp(data, "Q&X\2", 4) == 0) {
        unsigned char expected[sizeof hi_score];
        expected_table(data, expected);
        if (std::memcmp(expected, hi_score, sizeof hi_score) != 0) rule_broken("the table is not the file's image");
    }
    if (result != 0) return 0;

    unsigned char loaded[sizeof hi_score];
    std::memcpy(loaded, hi_score, sizeof hi_score);
    Save();
    std::memset(hi_score, 0xA5, sizeof hi_score);
    if (Load() != 0) rule_broken("a saved table does not load");
    if (std::memcmp(loaded, hi_score, sizeof hi_score) != 0) rule_broken("a saved table loads back different");
    return 0;
}
