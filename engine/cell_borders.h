// The border tests of the extent scans, on a prepared worksheet.
#pragma once

#include <cstdint>

#include "host/worksheet.h"

namespace gridwright::engine {

inline constexpr std::int32_t kLineStyleNone = -4142;

// A border on any of the edges 5 (diagonal down), 6 (diagonal up), 7 left, 8 top, 9 bottom,
// 10 right, asked in this order and no further than the first bordered one.
bool IsBordered(const host::Worksheet& sheet, std::int32_t row, std::int32_t column);

// A border on edge `index` and on none of the other five.
bool HasOnlyBorder(const host::Worksheet& sheet, std::int32_t row, std::int32_t column, std::int32_t index);

}  // namespace gridwright::engine
