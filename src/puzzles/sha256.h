// sha256.h: SHA-256 (FIPS 180-4), for naming a deal by its board.
#pragma once

#include <array>
#include <cstdint>
#include <string>

std::array<uint8_t, 32> sha256(const std::string& bytes);
