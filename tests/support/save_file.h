// save_file.h: QBX.SAV as tests read and build it, from its documented
// layout: "Q&X" and version 2, ten records of 45 bytes (three names of 13,
// then three little-endian times), and a 32-bit checksum at 454, the sum of
// the 24 ranked times (places 1 to 8) as signed 16-bit values. Places count
// from 1; columns from 1 (Slide 5), 2 (Equal 6), 3 (Tri 7). The writers take
// any byte container, a std::string or a std::vector<unsigned char>.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

constexpr size_t kSavBytes = 458;
constexpr size_t kSavChecksumAt = 454;

// Little-endian numbers in a file's bytes.
inline int16_t le16(const std::string& bytes, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
inline int32_t le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return static_cast<int32_t>(v);
}
template <class Bytes>
void put_le16(Bytes& bytes, size_t at, int16_t value) {
    bytes[at] = static_cast<typename Bytes::value_type>(value & 0xFF);
    bytes[at + 1] = static_cast<typename Bytes::value_type>((value >> 8) & 0xFF);
}
template <class Bytes>
void put_le32(Bytes& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<typename Bytes::value_type>((value >> (8 * i)) & 0xFF);
}

inline size_t sav_name_offset(int place, int column) { return 4 + 45 * (place - 1) + 13 * (column - 1); }
inline size_t sav_time_offset(int place, int column) { return 4 + 45 * (place - 1) + 39 + 2 * (column - 1); }
inline std::string sav_name(const std::string& sav, int place, int column) {
    return std::string(sav.c_str() + sav_name_offset(place, column));
}
inline int16_t sav_time(const std::string& sav, int place, int column) { return le16(sav, sav_time_offset(place, column)); }

// The sum of the ranked times, each read as a signed 16-bit value.
template <class Bytes>
int32_t sav_ranked_sum(const Bytes& file) {
    int32_t sum = 0;
    for (int place = 1; place <= 8; ++place)
        for (int column = 1; column <= 3; ++column) {
            const size_t at = sav_time_offset(place, column);
            sum += static_cast<int16_t>(static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8);
        }
    return sum;
}

// A file of 458 zero bytes under the magic and the version: no checksum yet.
inline std::string sav_blank() {
    std::string file(kSavBytes, '\0');
    file.replace(0, 4, std::string("Q&X\x02", 4));
    return file;
}
template <class Bytes>
void sav_put_name(Bytes& file, int place, int column, const std::string& name) {
    std::memcpy(&file[sav_name_offset(place, column)], name.data(), name.size());
}
template <class Bytes>
void sav_put_time(Bytes& file, int place, int column, int16_t time) {
    put_le16(file, sav_time_offset(place, column), time);
}
// Writes the checksum of the times as they now stand.
template <class Bytes>
void sav_seal(Bytes& file) {
    put_le32(file, kSavChecksumAt, sav_ranked_sum(file));
}
