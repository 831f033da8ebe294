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

// The keys of rows 1 ... lastRow + 1 (the walk also asks the row below the extent, up to the
// sheet's last row) and columns 1 ... lastColumn that have an edge or met an error value,
// asked of the sheet row by row, in the order in which the sheet answers fastest, and kept
// per column in the walk's order. Only the cells that may have a border and their left
// neighbours are asked: every other cell has no right edge.
class RightEdgeKeyTable {
 public:
  struct Entry {
    std::int32_t row;
    std::uint8_t code;  // kErrorValue, or a layer's code
  };

  // False when a failure other than an error value stopped the reading: the walk must then ask
  // the sheet itself, so that the failure comes at its own point.
  bool Read(RunContext& run);
  // The rows of `column` with an edge or an error value, ascending.
  const std::vector<Entry>& Column(std::int32_t column) const { return columns_[static_cast<std::size_t>(column)]; }
  static bool IsErrorValue(const Entry& entry) { return entry.code == kErrorValue; }
  EdgeKey KeyOf(const Entry& entry) const { return keys_[entry.code - kFirstLayer]; }

 private:
  static constexpr std::uint8_t kNoEdge = 0;
  static constexpr std::uint8_t kErrorValue = 1;
  static constexpr std::uint8_t kFirstLayer = 2;

  std::uint8_t Code(const EdgeKey& key);
  std::uint8_t NewOrKnownCode(const EdgeKey& key);

  std::vector<std::vector<Entry>> columns_;  // by column
  std::vector<EdgeKey> keys_;  // the distinct layers and looks met (layers into the drawing settings)
  std::uint8_t lastCode_ = 0;             // the code Code gave last, 0 before the first
};

}  // namespace gridwright::engine
