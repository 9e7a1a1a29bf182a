// table_size.h: how many bytes a table of best times is, in QBX.SAV as in
// the header of a recording that carries one.
#pragma once

#include <cstddef>

inline constexpr size_t kTableBytes = 458;
