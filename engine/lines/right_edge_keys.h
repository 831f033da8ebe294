// The right-edge keys the vertical lines compare: a cell's right edge is drawn from it only
// when it is unmerged or in the last column of its merge area, and not where a centred-across
// text runs over it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/lines/edge_key.h"
#include "engine/run_context.h"

namespace gridwright::engine {

// The key of the right edge of (row, column) as the vertical walk asks it. Throws
// host::ErrorValueComparison when the centred-across test meets an error value.
EdgeKey RightEdgeKeyDrawnHere(const RunContext& run, std::int32_t row, std::int32_t column);

// The same keys for rows 1 ... lastRow + 1 (the walk also asks the row below the extent, up to
// the sheet's last row) and columns 1 ... lastColumn, asked of the sheet row by row, in the
// order in which the sheet answers fastest, and then handed out in the walk's column order.
class RightEdgeKeyTable {
 public:
  // False when a failure other than an error value stopped the reading: the walk must then ask
  // the sheet itself, so that the failure comes at its own point.
  bool Read(RunContext& run);
  // Throws host::ErrorValueComparison for a cell whose key met an error value.
  EdgeKey At(std::int32_t row, std::int32_t column) const;

 private:
  std::uint8_t Code(const EdgeKey& key);
  std::uint8_t NewOrKnownCode(const EdgeKey& key);
  // Column by column, the walk's order: the row-by-row reading writes to one short stretch per
  // column at a time, and the walk reads straight through.
  std::size_t Index(std::int32_t row, std::int32_t column) const {
    return static_cast<std::size_t>(column - 1) * static_cast<std::size_t>(rows_) + static_cast<std::size_t>(row - 1);
  }

  std::int32_t rows_ = 0;
  std::vector<std::uint8_t> codes_;  // 0 no edge, 1 error value, 2 + n key n
  std::vector<EdgeKey> keys_;        // the distinct layers and looks met (layers into the drawing settings)
  std::uint8_t lastCode_ = 0;             // the code Code gave last, 0 before the first
};

}  // namespace gridwright::engine
