// Edge positions of the grid as the line stages write them: multiplied by drawingScale, in
// single precision.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/run_context.h"

namespace gridwright::engine {

// The x of the right edge of `column` (the left edge of column 1 for 0).
inline float ScaledX(const RunContext& run, std::int32_t column) {
  const float scaled = run.drawing.drawingScale * run.grid.columnRights[static_cast<std::size_t>(column)];
  return scaled;
}

// The distance below the sheet's top of the bottom edge of `row` (the top edge of row 1 for 0).
inline float ScaledY(const RunContext& run, std::int32_t row) {
  const float scaled = run.drawing.drawingScale * run.grid.rowBottoms[static_cast<std::size_t>(row)];
  return scaled;
}

}  // namespace gridwright::engine
