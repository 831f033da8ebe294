/*
 * Tests a cell's borders by asking the sheet for their line styles one at a time, stopping as soon
 * as the answer is settled.
 */
#include "engine/cell_borders.h"

namespace gridwright::engine {

bool IsBordered(const host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
  for (std::int32_t index = host::kDiagonalDown; index <= host::kEdgeRight; ++index)
    if (sheet.BorderLineStyle(row, column, index) != kLineStyleNone) return true;
  return false;
}

bool HasOnlyBorder(const host::Worksheet& sheet, std::int32_t row, std::int32_t column, std::int32_t index) {
  // Asked first, so a cell without this border costs one query.
  if (sheet.BorderLineStyle(row, column, index) == kLineStyleNone) return false;
  for (std::int32_t other = host::kDiagonalDown; other <= host::kEdgeRight; ++other)
    if (other != index && sheet.BorderLineStyle(row, column, other) != kLineStyleNone) return false;
  return true;
}

}  // namespace gridwright::engine
