// The sheet look draws one line where a hidden row (or column) puts two edges on one place:
// its bottom edge lies where the bottom edge of the row above lies. The first line drawn at a
// place keeps each position it draws; a later line at the same place leaves those positions
// out, so that no two LINEs of the drawing overlap. The classic drawing keeps both.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/lines/edge_key.h"

namespace gridwright::engine {

class CollapsedEdges {
 public:
  // Positions 0 ... size - 1 along a line (columns of a row's line, rows of a column's line).
  CollapsedEdges(bool active, std::int32_t size) : active_(active) {
    if (active_) drawn_.assign(static_cast<std::size_t>(size) + 1, 0);
  }

  // Before the keys of the next line: whether it lies where the line before it lies.
  void StartLine(bool samePlace) {
    if (!active_) return;
    samePlace_ = samePlace;
    if (samePlace) return;
    for (const std::int32_t p : marked_) drawn_[static_cast<std::size_t>(p)] = 0;
    marked_.clear();
  }

  // The key to visit at `position`: None where a line before at the same place drew it.
  EdgeKey Filter(std::int32_t position, const EdgeKey& key) {
    if (!active_ || !key.drawn) return key;
    char& drawn = drawn_[static_cast<std::size_t>(position)];
    if (samePlace_ && drawn != 0) return EdgeKey::None();
    if (drawn == 0) marked_.push_back(position);
    drawn = 1;
    return key;
  }

 private:
  bool active_;
  bool samePlace_ = false;
  std::vector<char> drawn_;
  std::vector<std::int32_t> marked_;
};

}  // namespace gridwright::engine
